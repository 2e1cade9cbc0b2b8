// make_assets: draws the two committed images that the icon generator does
// not make and writes them into the folder given as its argument:
//   logo_512.png         the program icon drawn at 512 pixels
//   Orvane-removebg.png  the maker's wordmark, transparent margins around it
// tools/make_assets/regenerate.sh redraws every image in src/app/assets.
#include "maker_wordmark.h"

#include "app/tavrin_icon.h"
#include "imaging/raster_image.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_assets <assets folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    try {
        draw_tavrin_icon(512).write_png(dir.filePath(QStringLiteral("logo_512.png")));
        imaging::RasterImage(draw_maker_wordmark()).write_png(dir.filePath(QStringLiteral("Orvane-removebg.png")));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_assets: %s\n", error.what());
        return 1;
    }
    return 0;
}
