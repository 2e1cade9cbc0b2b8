#include "imaging/lanczos_resize.h"

#include "imaging/image_budget.h"
#include "imaging/imaging_error.h"

#include <pixman.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace imaging {

namespace {

// Sub-pixel positions are snapped to 1/64 of a pixel: off by 1/128 at most,
// while the filter tables stay small.
constexpr int subsample_bits = 6;

struct ImageDeleter {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, ImageDeleter>;

struct ParamsDeleter {
    void operator()(pixman_fixed_t* params) const { std::free(params); }
};

// Shrinking stretches the Lanczos window over the source pixels that each
// output pixel covers; enlarging interpolates the source with it. An axis
// that keeps its size needs a single phase, which samples pixel centres
// exactly and leaves that axis untouched.
struct AxisFilter {
    pixman_kernel_t reconstruct;
    pixman_kernel_t sample;
    int bits;
};

AxisFilter axis_filter(int source, int target)
{
    if (source == target)
        return {PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_LANCZOS3, 0};
    if (source > target)
        return {PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_LANCZOS3, subsample_bits};
    return {PIXMAN_KERNEL_LANCZOS3, PIXMAN_KERNEL_IMPULSE, subsample_bits};
}

// Lanczos lobes can push a colour channel above alpha, which is no valid
// premultiplied pixel; cap it so that un-premultiplying cannot overflow.
void clamp_to_alpha(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(row[x]);
            row[x] = qRgba(std::min(qRed(row[x]), a), std::min(qGreen(row[x]), a),
                           std::min(qBlue(row[x]), a), a);
        }
    }
}

// One pixman composite from `source` to width x height.
QImage convolve(const QImage& source, int width, int height)
{
    QImage target(width, height, QImage::Format_ARGB32_Premultiplied);
    if (target.isNull())
        throw ImagingError("out of memory resizing an image");

    // pixman only reads the source; its API takes a mutable pointer.
    PixmanImage src(pixman_image_create_bits(
        PIXMAN_a8r8g8b8, source.width(), source.height(),
        const_cast<uint32_t*>(reinterpret_cast<const uint32_t*>(source.constBits())),
        int(source.bytesPerLine())));
    PixmanImage dst(pixman_image_create_bits(
        PIXMAN_a8r8g8b8, width, height, reinterpret_cast<uint32_t*>(target.bits()),
        int(target.bytesPerLine())));
    if (!src || !dst)
        throw ImagingError("out of memory resizing an image");

    const double scale_x = double(source.width()) / width;
    const double scale_y = double(source.height()) / height;
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(scale_x),
                                pixman_double_to_fixed(scale_y));

    const AxisFilter fx = axis_filter(source.width(), width);
    const AxisFilter fy = axis_filter(source.height(), height);
    int n_params = 0;
    std::unique_ptr<pixman_fixed_t, ParamsDeleter> params(pixman_filter_create_separable_convolution(
        &n_params, pixman_double_to_fixed(scale_x), pixman_double_to_fixed(scale_y),
        fx.reconstruct, fy.reconstruct, fx.sample, fy.sample, fx.bits, fy.bits));
    if (!params)
        throw ImagingError("out of memory resizing an image");

    if (!pixman_image_set_transform(src.get(), &transform)
        || !pixman_image_set_filter(src.get(), PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params.get(), n_params))
        throw ImagingError("cannot set up the Lanczos filter");
    pixman_image_set_repeat(src.get(), PIXMAN_REPEAT_PAD);

    pixman_image_composite32(PIXMAN_OP_SRC, src.get(), nullptr, dst.get(), 0, 0, 0, 0, 0, 0, width, height);
    return target;
}

} // namespace

QImage lanczos_resize(const QImage& premultiplied, int width, int height)
{
    if (premultiplied.isNull() || width < 1 || height < 1)
        throw ImagingError("cannot resize to an empty image");
    // Neither pass is larger than the source or the result.
    if (!fits_image_budget(width, height))
        throw ImagingError("image too large to resize to");

    QImage image = premultiplied.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw ImagingError("out of memory resizing an image");
    // pixman applies the kernel as one width x height window; one pass per
    // axis costs the sum of the two widths per pixel instead of their product.
    if (image.width() != width)
        image = convolve(image, width, image.height());
    if (image.height() != height)
        image = convolve(image, width, height);
    clamp_to_alpha(image);
    return image;
}

} // namespace imaging
