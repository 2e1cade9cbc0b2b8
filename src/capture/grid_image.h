#pragma once

#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/rgb.h"

// Results of PixelCapturer::grab_region_image and grab_region_pixmap.
struct GridImage {
    QImage image;  // Format_RGB32, black when nothing was captured
    Rgb center;
    std::optional<std::vector<std::uint8_t>> bytes;
};

struct GridPixmap {
    QPixmap pixmap;
    Rgb center;
};

// An owning Format_RGB32 image of size x size grid bytes, opaque: the screen
// leaves the fourth byte of each pixel at 0, and a painter copies it as it
// is into a surface with alpha, which a compositor then shows see-through.
QImage opaque_grid_image(const std::uint8_t* bytes, int size);
