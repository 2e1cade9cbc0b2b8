/*
 * Feeds small synthetic pictures to RasterImage::resized and judges the results by their
 * properties instead of by stored reference pictures. channel_range reduces a result to the lowest
 * and highest value of each channel, which is enough where a statement holds for the whole
 * picture; the other tests look at single pixels. Together they fix how edges, transparency,
 * ringing and unchanged axes must behave.
 */
#include "imaging/imaging_error.h"
#include "imaging/raster_image.h"

#include "test_images.h"

#include <gtest/gtest.h>

using imaging::RasterImage;

namespace {

// Every channel's extremes over the image.
struct Range {
    // The range starts inverted, so the first pixel replaces both ends; an image without pixels
    // would keep low 255 and high 0.
    int low[4] = {255, 255, 255, 255};
    int high[4] = {0, 0, 0, 0};
};

Range channel_range(const QImage& image)
{
    Range range;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // This order is what the tests index by: 0 is red and 3 is alpha.
            const int v[4] = {c.red(), c.green(), c.blue(), c.alpha()};
            for (int i = 0; i < 4; ++i) {
                range.low[i] = std::min(range.low[i], v[i]);
                range.high[i] = std::max(range.high[i], v[i]);
            }
        }
    }
    return range;
}

struct ResizeCase {
    QSize from;
    QSize to;
};

class LanczosResizeTest : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(LanczosResizeTest, KeepsAUniformColourUniformUpToTheEdges)
{
    // With alpha 128 the colour has to survive premultiplying and dividing back, and the tolerance
    // of 1 below allows for that rounding. Weights that did not add up to one where the window is
    // cut off at a border would shift the outer pixels further.
    const QColor colour(40, 120, 200, 128);
    const QImage resized = RasterImage(filled_image(GetParam().from.width(), GetParam().from.height(), colour))
                               .resized(GetParam().to.width(), GetParam().to.height())
                               .to_qimage();
    ASSERT_EQ(resized.size(), GetParam().to);
    const Range range = channel_range(resized);
    const int expected[4] = {colour.red(), colour.green(), colour.blue(), colour.alpha()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(range.low[i], expected[i] - 1) << "channel " << i;
        EXPECT_LE(range.high[i], expected[i] + 1) << "channel " << i;
    }
}

// Covers whole and fractional shrinking (256 to 16, 100 to 44), a single column, an axis pair
// enlarged by different factors, and a 2 x 2 source that is smaller than the filter window.
INSTANTIATE_TEST_SUITE_P(Sizes, LanczosResizeTest,
                         ::testing::Values(ResizeCase{{256, 256}, {16, 16}}, ResizeCase{{256, 256}, {48, 48}},
                                           ResizeCase{{300, 100}, {132, 44}}, ResizeCase{{1, 100}, {1, 44}},
                                           ResizeCase{{3, 8}, {16, 44}}, ResizeCase{{10, 7}, {37, 23}},
                                           ResizeCase{{2, 2}, {100, 100}}));

TEST(LanczosResizeTest, OpaqueImagesStayOpaqueAtTheirBorders)
{
    QImage image = filled_image(64, 40, QColor(10, 10, 10));
    for (int x = 0; x < 64; x += 2)
        image.setPixelColor(x, 0, QColor(250, 250, 250));
    // One target shrinks by four, the other enlarges by a factor that is not whole.
    for (const QSize to : {QSize(16, 10), QSize(150, 97)}) {
        const QImage resized = RasterImage(image).resized(to.width(), to.height()).to_qimage();
        EXPECT_EQ(channel_range(resized).low[3], 255) << to.width();
    }
}

TEST(LanczosResizeTest, TransparentPixelsLendNoColour)
{
    // Right half fully transparent but green: premultiplied filtering ignores it.
    QImage image = filled_image(40, 20, QColor(255, 0, 0, 255));
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            image.setPixelColor(x, y, QColor(0, 255, 0, 0));

    // 13 columns over 40 put column 6 across the boundary at x 20: it covers about 18.5 to 21.5
    // and so mixes both halves.
    const QImage resized = RasterImage(image).resized(13, 7).to_qimage();
    for (int y = 0; y < resized.height(); ++y) {
        for (int x = 0; x < resized.width(); ++x) {
            const QColor c = resized.pixelColor(x, y);
            // A pixel with alpha 0 shows no colour, so its channels are not judged.
            if (c.alpha() > 0) {
                EXPECT_LE(c.green(), 1) << x << "," << y;
            }
        }
    }
}

TEST(LanczosResizeTest, RingsAtASharpEdgeAsLanczosDoes)
{
    // A step from grey 60 to grey 190: a Lanczos window overshoots on both
    // sides of the edge, which no smoothing or bilinear filter does.
    QImage image = filled_image(16, 4, QColor(60, 60, 60));
    for (int y = 0; y < 4; ++y)
        for (int x = 8; x < 16; ++x)
            image.setPixelColor(x, y, QColor(190, 190, 190));

    const Range range = channel_range(RasterImage(image).resized(64, 4).to_qimage());
    // The limits lie 2 beyond the two greys, so rounding alone cannot pass for ringing.
    EXPECT_LT(range.low[0], 58);
    EXPECT_GT(range.high[0], 192);
}

TEST(LanczosResizeTest, OvershootNextToTransparencyNeverWrapsAColourAround)
{
    // Transparent, one black pixel, then white: beside the black pixel the
    // lobes lift white above its own alpha, which must not turn into a dark
    // speck when the result is un-premultiplied.
    QImage image = filled_image(9, 1, QColor(0, 0, 0, 0));
    image.setPixelColor(4, 0, QColor(0, 0, 0));
    for (int x = 5; x < 9; ++x)
        image.setPixelColor(x, 0, QColor(255, 255, 255));

    const QImage resized = RasterImage(image).resized(40, 1).to_qimage();
    // Each source pixel becomes about 4.4 columns. The centre of column 24 maps back to 24.5 * 9 /
    // 40, about 5.5, the middle of the first white pixel; columns before it may still blend with
    // black.
    for (int x = 24; x < 40; ++x)
        EXPECT_GE(resized.pixelColor(x, 0).red(), 240) << x;
}

TEST(LanczosResizeTest, AnAxisThatKeepsItsSizeIsLeftExactlyAsItWas)
{
    QImage row(8, 1, QImage::Format_RGBA8888);
    // Each column gets its own opaque colour; blue wraps, as x 4 gives 308 % 256 = 52.
    for (int x = 0; x < 8; ++x)
        row.setPixelColor(x, 0, QColor(x * 30, 255 - x * 30, (x * 77) % 256));

    // Only the height changes, so all five rows must equal the source row without even a rounding
    // difference.
    const QImage taller = RasterImage(row).resized(8, 5).to_qimage();
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(taller.pixelColor(x, y), row.pixelColor(x, 0)) << x << "," << y;

    EXPECT_EQ(RasterImage(row).resized(8, 1).rgba_rows(), RasterImage(row).rgba_rows());
    EXPECT_THROW(RasterImage(row).resized(0, 4), imaging::ImagingError);
}

} // namespace
