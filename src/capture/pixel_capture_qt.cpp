/*
 * Converts captured grid bytes into Qt images and pixmaps. Each variant builds on the one before:
 * raw bytes, then an opaque image, then a pixmap.
 */
#include <QColor>
#include <QtEndian>

#include "capture/grid_image.h"
#include "capture/pixel_capture.h"

QImage opaque_grid_image(const std::uint8_t* bytes, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    // Rows of 32-bit pixels need no padding: the image is one run, as the bytes are.
    auto* dst = reinterpret_cast<QRgb*>(image.bits());
    const int count = size * size;
    // Bytes 2E 7A 3C 00 read as 0x003C7A2E, and setting the top byte gives the opaque 0xFF3C7A2E.
    // The caller must supply size * size * 4 bytes.
    for (int i = 0; i < count; ++i)
        dst[i] = qFromLittleEndian<quint32>(bytes + 4 * i) | 0xFF000000u;
    return image;
}

GridImage PixelCapturer::grab_region_image(int cx, int cy, int radius)
{
    const int grid_size = 2 * radius + 1;
    GridCapture capture = grab_region_raw(cx, cy, radius);
    if (capture.bytes) {
        QImage image = opaque_grid_image(capture.bytes->data(), grid_size);
        // The image owns a copy of the pixels, so the bytes can be moved out.
        return {std::move(image), capture.center, std::move(capture.bytes)};
    }
    QImage black(grid_size, grid_size, QImage::Format_RGB32);
    black.fill(QColor(0, 0, 0));
    return {black, capture.center, std::nullopt};
}

GridPixmap PixelCapturer::grab_region_pixmap(int cx, int cy, int radius)
{
    GridImage grid = grab_region_image(cx, cy, radius);
    return {QPixmap::fromImage(grid.image), grid.center};
}
