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
