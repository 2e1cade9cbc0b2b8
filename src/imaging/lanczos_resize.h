#pragma once

#include <QImage>

namespace imaging {

// Resamples a premultiplied ARGB32 image to width x height with a Lanczos-3
// filter (pixman's separable convolution); the result is premultiplied
// ARGB32 as well. Edges are padded with their own pixels, so an opaque image
// stays opaque up to its border. Throws ImagingError, also for a result
// beyond the toolkit's budget for one image.
QImage lanczos_resize(const QImage& premultiplied, int width, int height);

} // namespace imaging
