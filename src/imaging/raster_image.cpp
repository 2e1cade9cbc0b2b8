/*
 * Keeps one premultiplied QImage and runs each image operation on it. Pixels come in through the
 * fill constructor, the converting constructor or open_png(), and each path brings them to
 * working_format. Cropping and resizing build a new RasterImage and leave the source alone, while
 * the draw methods paint on the held pixels. Straight RGBA is produced only on the way out, by
 * to_qimage(), which rgba_rows() builds on. Qt reports a failed allocation as a null image, so
 * results are tested for null and turned into ImagingError.
 */
#include "imaging/raster_image.h"

#include "imaging/imaging_error.h"
#include "imaging/lanczos_resize.h"
#include "imaging/png_decoder.h"

#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace imaging {

namespace {

constexpr QImage::Format working_format = QImage::Format_ARGB32_Premultiplied;

std::string local(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

// Fills first and strokes second, so the outline covers the inner edge of the fill. The two paths
// differ because a stroke spreads half its width to each side of its path, while a fill ends at
// its own.
void paint_shape(QImage& pixels, const QPainterPath& shape, const QPainterPath& outline_centre,
                 const ShapeStyle& style)
{
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    if (style.fill.isValid())
        painter.fillPath(shape, style.fill);
    if (style.outline.isValid() && style.outline_width > 0)
        painter.strokePath(outline_centre, QPen(style.outline, style.outline_width));
}

// The outline's centre line, half its width inside the box, so that the
// outline ends exactly at the box's edge.
QRectF outline_centre_box(const QRectF& box, const ShapeStyle& style)
{
    // With a box from 0 to 10 and an outline 2 wide, the centre line runs from 1 to 9 and the
    // stroke covers 0 to 2 and 8 to 10.
    const qreal half = style.outline_width / 2;
    return box.adjusted(half, half, -half, -half);
}

} // namespace

RasterImage::RasterImage(int width, int height, const QColor& fill)
    : pixels_(width, height, working_format)
{
    if (pixels_.isNull())
        throw ImagingError("cannot create a canvas of that size");
    pixels_.fill(fill);
}

RasterImage::RasterImage(const QImage& image)
    : pixels_(image.convertToFormat(working_format))
{
    // A null input stays null and is accepted; only a real image that turns null in the conversion
    // is an error.
    if (pixels_.isNull() && !image.isNull())
        throw ImagingError("out of memory converting an image");
}

RasterImage RasterImage::open_png(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImagingError("cannot open " + local(path) + ": " + local(file.errorString()));
    const QByteArray bytes = file.readAll();
    file.close();
    // decode_png() returns straight RGBA, which this constructor premultiplies.
    return RasterImage(decode_png(bytes));
}

std::optional<QRect> RasterImage::opaque_bounds() const
{
    const auto row = [this](int y) { return reinterpret_cast<const QRgb*>(pixels_.constScanLine(y)); };
    const auto row_is_clear = [&](int y) {
        return std::all_of(row(y), row(y) + width(), [](QRgb p) { return qAlpha(p) == 0; });
    };

    // Rows from the top and the bottom, then per row only the columns still
    // outside the box: margins are read once, the inside hardly at all.
    int top = 0;
    while (top < height() && row_is_clear(top))
        ++top;
    // Also true for a null image, whose height is 0, so the code below has at least one row with a
    // visible pixel.
    if (top == height())
        return std::nullopt;
    // Needs no lower limit: row `top` is known not to be clear and stops the loop at the latest.
    int bottom = height() - 1;
    while (row_is_clear(bottom))
        --bottom;

    // Each bound starts at the far edge, where it is right if nothing moves it.
    int left = width() - 1, right = 0;
    // In a row 10 wide with visible pixels at 3 and 6, left goes from 9 to 3 and right from 0 to
    // 6. The next row is then read only at columns 0 to 2 and 9 down to 7, as no other column
    // could widen the box.
    for (int y = top; y <= bottom; ++y) {
        const QRgb* pixels = row(y);
        for (int x = 0; x < left; ++x) {
            if (qAlpha(pixels[x]) != 0) {
                left = x;
                break;
            }
        }
        for (int x = width() - 1; x > right; --x) {
            if (qAlpha(pixels[x]) != 0) {
                right = x;
                break;
            }
        }
    }
    // QRect takes both corners as inside the box, so left 3 and right 6 give a width of 4.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

RasterImage RasterImage::cropped(const QRect& box) const
{
    // The rectangle of a null image contains no box, so cropping one throws here as well.
    if (!pixels_.rect().contains(box) || box.isEmpty())
        throw ImagingError("crop box outside the image");
    RasterImage result;
    result.pixels_ = pixels_.copy(box);
    if (result.pixels_.isNull())
        throw ImagingError("out of memory cropping an image");
    return result;
}

RasterImage RasterImage::resized(int width, int height) const
{
    RasterImage result;
    // The filter leaves an image of unchanged size as it is.
    result.pixels_ = size() == QSize(width, height) ? pixels_.copy()
                                                    : lanczos_resize(pixels_, width, height);
    if (result.pixels_.isNull())
        throw ImagingError("out of memory resizing an image");
    return result;
}

QByteArray RasterImage::rgba_rows() const
{
    const QImage straight = to_qimage();
    // Widened before multiplying, so that the byte count of a large image is not computed in int.
    const qsizetype row_bytes = qsizetype(width()) * 4;
    QByteArray rows(row_bytes * height(), Qt::Uninitialized);
    for (int y = 0; y < height(); ++y)
        std::memcpy(rows.data() + y * row_bytes, straight.constScanLine(y), size_t(row_bytes));
    return rows;
}

QImage RasterImage::to_qimage() const
{
    QImage straight = pixels_.convertToFormat(QImage::Format_RGBA8888);
    if (straight.isNull() && !pixels_.isNull())
        throw ImagingError("out of memory converting an image");
    return straight;
}

void RasterImage::draw_rounded_rectangle(const QRectF& box, qreal radius, const ShapeStyle& style)
{
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    // The centre line lies half the outline's width inside the box, so its corners need a radius
    // smaller by the same amount to stay concentric: radius 8 with width 2 gives 7. Radius 1 with
    // width 4 would give -1 and is held at 0, a square corner.
    const qreal inner_radius = std::max<qreal>(0, radius - style.outline_width / 2);
    QPainterPath outline;
    outline.addRoundedRect(outline_centre_box(box, style), inner_radius, inner_radius);
    paint_shape(pixels_, shape, outline, style);
}

void RasterImage::draw_ellipse(const QRectF& box, const ShapeStyle& style)
{
    QPainterPath shape;
    shape.addEllipse(box);
    QPainterPath outline;
    outline.addEllipse(outline_centre_box(box, style));
    paint_shape(pixels_, shape, outline, style);
}

void RasterImage::write_png(const QString& path) const
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a throw
    // before that leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ImagingError("cannot write " + local(path) + ": " + local(file.errorString()));
    QImageWriter writer(&file, "png");
    if (!writer.write(pixels_))
        throw ImagingError("cannot write " + local(path) + ": " + local(writer.errorString()));
    if (!file.commit())
        throw ImagingError("cannot write " + local(path) + ": " + local(file.errorString()));
}

} // namespace imaging
