#pragma once

#include "imaging/shape_style.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>

#include <optional>

namespace imaging {

// An 8-bit RGBA raster: what the logo loader trims and scales and what the
// icon generator draws on. Pixels are kept premultiplied, which is what the
// painter and the resampler work on, and handed out as straight RGBA.
// Every operation that cannot complete throws ImagingError.
class RasterImage
{
public:
    RasterImage() = default;
    // A canvas of width x height, every pixel `fill`.
    RasterImage(int width, int height, const QColor& fill);
    // The pixels of any toolkit image, converted to 8-bit RGBA.
    explicit RasterImage(const QImage& image);

    // Reads a PNG file; nothing but PNG is accepted, whatever the file's name.
    // A damaged PNG throws DamagedPngError.
    static RasterImage open_png(const QString& path);

    bool is_null() const { return pixels_.isNull(); }
    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    QSize size() const { return pixels_.size(); }

    // The smallest box holding every pixel whose alpha is not 0; none when
    // the whole image is fully transparent.
    std::optional<QRect> opaque_bounds() const;
    // The part inside `box` (left and top inclusive, right and bottom exclusive).
    RasterImage cropped(const QRect& box) const;
    // Resampled to width x height with a Lanczos-3 filter.
    RasterImage resized(int width, int height) const;

    // Straight RGBA: rows top to bottom, width x 4 bytes each, nothing between.
    QByteArray rgba_rows() const;
    // The same pixels as a toolkit image in Format_RGBA8888.
    QImage to_qimage() const;

    // Antialiased shapes, composed over what is already there.
    void draw_rounded_rectangle(const QRectF& box, qreal radius, const ShapeStyle& style);
    void draw_ellipse(const QRectF& box, const ShapeStyle& style);

    void write_png(const QString& path) const;

private:
    QImage pixels_; // Format_ARGB32_Premultiplied unless null
};

} // namespace imaging
