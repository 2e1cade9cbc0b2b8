/*
 * Turns the raw grid bytes into Qt images, the pixmap being made from the image.
 */
#include <QColor>

#include "capture/grid_image.h"
#include "capture/pixel_capture.h"

GridImage PixelCapturer::grab_region_image(int cx, int cy, int radius)
{
    const int grid_size = 2 * radius + 1;
    GridCapture capture = grab_region_raw(cx, cy, radius);
    if (capture.bytes) {
        // The view over the bytes is copied so the image owns its pixels.
        const QImage view(capture.bytes->data(), grid_size, grid_size, grid_size * 4, QImage::Format_RGB32);
        // Braces evaluate left to right, so the pixels are copied before the bytes move out.
        return {view.copy(), capture.center, std::move(capture.bytes)};
    }
    // For a radius of zero or more, a failed grab still gives a full-size image.
    QImage black(grid_size, grid_size, QImage::Format_RGB32);
    black.fill(QColor(0, 0, 0));
    return {black, capture.center, std::nullopt};
}

GridPixmap PixelCapturer::grab_region_pixmap(int cx, int cy, int radius)
{
    GridImage grid = grab_region_image(cx, cy, radius);
    return {QPixmap::fromImage(grid.image), grid.center};
}
