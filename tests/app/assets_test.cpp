/*
 * Checks the image files that ship with the program against the code that draws or loads them. The
 * two PNG icons are redrawn and compared, the ICO is read for its sizes, and the maker logo is
 * measured and then passed through the trimming loader.
 */
#include "app/logo_loader.h"
#include "app/resource_path.h"
#include "app/tavrin_icon.h"
#include "imaging/raster_image.h"

#include "ico_directory.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>

namespace {

// Largest channel difference between two images of one size.
int image_distance(const QImage& a, const QImage& b)
{
    // The loops follow the size of the first image, so callers must make sure that both sizes
    // agree.
    int distance = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            distance = std::max(distance, channel_distance(a.pixelColor(x, y), b.pixelColor(x, y)));
    return distance;
}

// The committed icons are what the drawing makes today; if this fails, the
// drawing changed: run tools/make_assets/regenerate.sh and commit.
TEST(AssetsTest, IconImagesMatchTheirDrawing)
{
    for (const int size : {256, 512}) {
        const QString name = size == 256 ? QStringLiteral("assets\\icon.png") : QStringLiteral("assets\\logo_512.png");
        const QImage committed(resource_path(name));
        ASSERT_EQ(committed.size(), QSize(size, size)) << size;
        EXPECT_LE(image_distance(committed, draw_tavrin_icon(size).to_qimage()), 2) << size;
    }
}

TEST(AssetsTest, WindowIconHoldsSixSizes)
{
    QFile file(resource_path(QStringLiteral("assets\\icon.ico")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<int> sides;
    for (const IcoEntry& entry : read_ico_directory(file.readAll()))
        sides.push_back(entry.width);
    // Comparing whole vectors fixes the order of the entries as well as their sizes.
    EXPECT_EQ(sides, (std::vector<int>{16, 32, 48, 64, 128, 256}));
    EXPECT_FALSE(QIcon(resource_path(QStringLiteral("assets\\icon.ico"))).pixmap(32, 32).isNull());
}

TEST(AssetsTest, MakerLogoHasTransparentMarginsThatTheLoaderTrims)
{
    const QString path = resource_path(QStringLiteral("assets\\Orvane-removebg.png"));
    const imaging::RasterImage logo = imaging::RasterImage::open_png(path);
    const auto box = logo.opaque_bounds();
    ASSERT_TRUE(box.has_value());
    // For a 100 x 80 logo this rectangle spans x 1 to 98 and y 1 to 78, so at least one clear
    // pixel is required on every side.
    EXPECT_TRUE(QRect(QPoint(1, 1), logo.size() - QSize(2, 2)).contains(*box));

    for (const int height : {22, 44, 50}) {
        const QPixmap pixmap = load_trimmed_logo_pixmap(path, height);
        ASSERT_EQ(pixmap.height(), 2 * height);
        // The width follows the trimmed box: 300 x 100 at height 44 gives 264 pixels, with half a
        // pixel left for rounding.
        EXPECT_NEAR(pixmap.width(), 2.0 * height * box->width() / box->height(), 0.5);
    }
}

} // namespace
