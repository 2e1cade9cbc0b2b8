/*
 * Draws the icon once and derives both files from that canvas: the PNG takes it as drawn, the ICO
 * takes resized copies.
 */
#include "app/create_icon.h"

#include "app/tavrin_icon.h"
#include "imaging/ico_writer.h"
#include "imaging/imaging_error.h"

#include <QDir>

#include <cstdio>
#include <vector>

void generate_tavrin_icon(const QString& output_dir)
{
    // mkpath also succeeds when the folder already exists, so repeated runs pass.
    if (!QDir().mkpath(output_dir)) {
        const QString folder = QDir::toNativeSeparators(output_dir);
        throw imaging::ImagingError("cannot create folder " + folder.toLocal8Bit().toStdString());
    }

    const QDir dir(output_dir);
    const QString ico_path = QDir::toNativeSeparators(dir.filePath(QStringLiteral("icon.ico")));
    const QString png_path = QDir::toNativeSeparators(dir.filePath(QStringLiteral("icon.png")));

    const imaging::RasterImage canvas = draw_tavrin_icon();
    canvas.write_png(png_path);

    std::vector<imaging::RasterImage> sizes;
    // Each copy is resized from the full canvas, not from the previous copy, so losses do not add
    // up.
    for (const int side : {16, 32, 48, 64, 128, 256})
        sizes.push_back(canvas.resized(side, side));
    imaging::write_ico(ico_path, sizes);

    const QString line = QStringLiteral("[Icono generado] ") + ico_path + QStringLiteral(" y ") + png_path + u'\n';
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}
