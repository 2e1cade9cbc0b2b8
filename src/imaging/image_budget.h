#pragma once

#include <QtGlobal>

namespace imaging {

// Whether an 8-bit RGBA image of width x height keeps to the toolkit's budget
// for one image (QImageReader::allocationLimit()), the budget its own readers
// keep to when they decode. The PNG decoder and the resampler keep to it too,
// so that a small file announcing a huge image, or a thin one scaled up to a
// logo's height, is refused before anything is allocated.
bool fits_image_budget(qint64 width, qint64 height);

} // namespace imaging
