/*
 * Checks the image and pixmap forms of a grid capture pixel by pixel against the pattern that the
 * fake screen layer paints. The fixture gives a capturer its own fake, and pattern_rgb turns the
 * pattern's colour for a screen position into the QRgb that Qt reports. The tests cover who owns
 * the pixels, parts of the square off the screen, opacity, and what comes back when the copy fails
 * or the radius is negative.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QColor>
#include <QPainter>

#include "capture/grid_image.h"
#include "capture/pixel_capture.h"
#include "fake_win32_api.h"

using ::testing::NiceMock;
using ::testing::Return;

namespace {

QRgb pattern_rgb(int x, int y)
{
    const Rgb c = FakeWin32Api::pattern(x, y);
    return qRgb(c.r, c.g, c.b);
}

class PixelCaptureImageTest : public ::testing::Test {
protected:
    const std::shared_ptr<NiceMock<FakeWin32Api>> api = std::make_shared<NiceMock<FakeWin32Api>>();
    PixelCapturer capturer{api};
};

TEST_F(PixelCaptureImageTest, ImageOwnsACopyOfTheGridBytes)
{
    GridImage grid = capturer.grab_region_image(100, 200, 6);

    ASSERT_TRUE(grid.bytes);
    EXPECT_EQ(grid.center, FakeWin32Api::pattern(100, 200));
    ASSERT_EQ(grid.image.size(), QSize(13, 13));
    EXPECT_EQ(grid.image.format(), QImage::Format_RGB32);
    EXPECT_NE(grid.image.constBits(), grid.bytes->data());
    grid.bytes.reset();  // the image must not be a view over them
    // The square's top left is 100 - 6 = 94, 200 - 6 = 194. pixel() takes the column first, so j
    // goes with x and i with y.
    for (int i = 0; i < 13; ++i)
        for (int j = 0; j < 13; ++j)
            ASSERT_EQ(grid.image.pixel(j, i), pattern_rgb(94 + j, 194 + i)) << i << ", " << j;
}

TEST_F(PixelCaptureImageTest, FailedCaptureGivesABlackImageAndNoBytes)
{
    // A standing default, not a single failure, so a second attempt fails too, and so does the
    // pixmap capture further down.
    ON_CALL(*api, BitBlt).WillByDefault(Return(0));
    const GridImage grid = capturer.grab_region_image(100, 200, 3);

    EXPECT_FALSE(grid.bytes);
    EXPECT_EQ(grid.center, (Rgb{0, 0, 0}));
    ASSERT_EQ(grid.image.size(), QSize(7, 7));
    EXPECT_EQ(grid.image.format(), QImage::Format_RGB32);
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
            ASSERT_EQ(grid.image.pixel(j, i), qRgb(0, 0, 0));

    const GridPixmap pixmap = capturer.grab_region_pixmap(100, 200, 3);
    EXPECT_EQ(pixmap.pixmap.size(), QSize(7, 7));
    EXPECT_EQ(pixmap.pixmap.toImage().pixel(3, 3), qRgb(0, 0, 0));
}

TEST_F(PixelCaptureImageTest, PixmapShowsTheSquare)
{
    const GridPixmap grid = capturer.grab_region_pixmap(0, 0, 1);
    EXPECT_EQ(grid.center, FakeWin32Api::pattern(0, 0));
    ASSERT_EQ(grid.pixmap.size(), QSize(3, 3));
    const QImage image = grid.pixmap.toImage();
    // Radius 1 around the origin covers -1 to 1 on both axes, so image pixel (1, 1) is screen
    // pixel (0, 0).
    EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 0));  // x -1: off the screen
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 0, 0));  // y -1
    EXPECT_EQ(image.pixel(1, 1), pattern_rgb(0, 0));
    EXPECT_EQ(image.pixel(2, 2), pattern_rgb(1, 1));
}

// The grid bytes come with the fourth byte at 0; the image and the pixmap
// made of them stay opaque when drawn into a surface with alpha.
TEST_F(PixelCaptureImageTest, ImageAndPixmapAreOpaqueInASurfaceWithAlpha)
{
    const auto draw = [](const QImage& picture) {
        QImage surface(13, 13, QImage::Format_ARGB32_Premultiplied);
        surface.fill(Qt::transparent);
        // The temporary painter is destroyed at the end of this statement, so painting has ended
        // before the surface is returned.
        QPainter(&surface).drawImage(0, 0, picture);
        return surface;
    };
    const QImage image = draw(capturer.grab_region_image(100, 200, 6).image);
    const QImage pixmap = draw(capturer.grab_region_pixmap(100, 200, 6).pixmap.toImage());
    for (const QImage* surface : {&image, &pixmap})
        for (int i = 0; i < 13; ++i)
            for (int j = 0; j < 13; ++j)
                ASSERT_EQ(surface->pixel(j, i), pattern_rgb(94 + j, 194 + i)) << i << ", " << j;
}

TEST_F(PixelCaptureImageTest, NegativeRadiusGivesAnEmptyImage)
{
    const GridImage grid = capturer.grab_region_image(100, 200, -2);
    EXPECT_FALSE(grid.bytes);
    EXPECT_TRUE(grid.image.isNull());
    EXPECT_TRUE(capturer.grab_region_pixmap(100, 200, -2).pixmap.isNull());
}

}  // namespace
