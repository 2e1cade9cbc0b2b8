#pragma once

#include "imaging/raster_image.h"

#include <QString>

#include <vector>

namespace imaging {

// Writes one ICO file holding every image, in the given order, each entry a
// 32-bit image with alpha: the 256-pixel size as PNG (as Windows expects it
// since Vista), smaller ones as 32-bit BGRA bitmaps with their AND mask.
// Images must be 1 to 256 pixels on each side. Throws ImagingError.
void write_ico(const QString& path, const std::vector<RasterImage>& images);

} // namespace imaging
