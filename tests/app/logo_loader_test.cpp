#include "app/logo_loader.h"

#include "captured_output.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class LogoLoaderTest : public ::testing::Test
{
protected:
    // The file is closed when `file` goes out of scope, so the bytes are on disk before the caller
    // uses the path. Writing the same name again replaces the old content.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Each test gets its own folder, removed with the fixture, so tests can reuse names such as
    // "logo.png".
    QTemporaryDir dir_;
};

// A transparent image with one opaque block in it.
QImage block_in_margins(QSize canvas, QRect block, const QColor& colour = QColor(37, 99, 235))
{
    QImage image = filled_image(canvas.width(), canvas.height(), QColor(255, 255, 255, 0));
    // QRect's bottom() and right() are the last row and column inside the block, hence <= in both
    // loops.
    for (int y = block.top(); y <= block.bottom(); ++y)
        for (int x = block.left(); x <= block.right(); ++x)
            image.setPixelColor(x, y, colour);
    return image;
}

struct TrimCase {
    const char* name;
    QSize canvas;
    QRect block;
    int target_height;
    // Expected size in device pixels: the height is twice target_height, and the width follows the
    // block's proportions.
    QSize pixels;
};

class TrimTest : public LogoLoaderTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(TrimTest, CutsTheMarginsAndScalesToTwiceTheHeight)
{
    const TrimCase& c = GetParam();
    const QString path = write("logo.png", encoded(block_in_margins(c.canvas, c.block), "PNG"));

    const QPixmap logo = load_trimmed_logo_pixmap(path, c.target_height);
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), c.pixels);
    EXPECT_EQ(logo.devicePixelRatio(), 2.0);
    // Both sides round halves the same way, so the one-pixel-wide case compares 1 with 1 although
    // its width is really 0.5.
    EXPECT_EQ(logo.deviceIndependentSize().toSize(), c.pixels / 2);
    // No margin is left: the corners are the block's own colour.
    const QImage image = logo.toImage();
    // Opposite corners are enough to show a leftover margin on any of the four sides. A distance
    // of 1 allows for rounding while scaling.
    for (const QPoint corner : {QPoint(0, 0), QPoint(c.pixels.width() - 1, c.pixels.height() - 1)})
        EXPECT_LE(channel_distance(image.pixelColor(corner), QColor(37, 99, 235)), 1);
}

// Width is block width * 2 * height / block height: 300 * 44 / 100 = 132. Exact halves go to the
// even number, so 3 * 44 / 8 = 16.5 gives 16 and 1 * 44 / 8 = 5.5 gives 6. A result of 0.44 is
// raised to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimTest,
    ::testing::Values(
        TrimCase{"wide_logo", {340, 160}, {20, 30, 300, 100}, 22, {132, 44}},
        TrimCase{"tie_16_5_to_even", {9, 12}, {3, 2, 3, 8}, 22, {16, 44}},
        TrimCase{"tie_5_5_to_even", {5, 12}, {2, 2, 1, 8}, 22, {6, 44}},
        TrimCase{"never_below_one", {3, 120}, {1, 10, 1, 100}, 22, {1, 44}},
        TrimCase{"square_without_margins", {512, 512}, {0, 0, 512, 512}, 50, {100, 100}},
        TrimCase{"enlarged", {40, 40}, {10, 15, 10, 5}, 44, {176, 88}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no visible pixel there is no block to cut out, so the whole canvas is scaled: 30 * 44 / 20
// = 66.
TEST_F(LogoLoaderTest, AFullyTransparentImageIsResizedWhole)
{
    const QString path = write("clear.png", encoded(filled_image(30, 20, QColor(0, 0, 0, 0)), "PNG"));
    const QPixmap logo = load_trimmed_logo_pixmap(path, 22);
    EXPECT_EQ(logo.size(), QSize(66, 44));
    EXPECT_EQ(logo.devicePixelRatio(), 2.0);
    EXPECT_EQ(logo.toImage().pixelColor(33, 22).alpha(), 0);
}

struct FallbackCase {
    const char* name;
    const char* format;
};

class FallbackTest : public LogoLoaderTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(FallbackTest, FilesOnlyTheToolkitReadsAreScaledButNotTrimmed)
{
    // 60 x 30 with a 10 x 10 block: trimming would give a square.
    const QImage image = block_in_margins({60, 30}, {25, 10, 10, 10});
    const QString path = write("logo.png", encoded(image, GetParam().format));

    // The full canvas gives 60 * 44 / 30 = 88; the trimmed block would have given 44 x 44.
    const QPixmap logo = load_trimmed_logo_pixmap(path, 22);
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(88, 44));
    EXPECT_EQ(logo.devicePixelRatio(), 2.0);
}

// Both formats are built into the toolkit (no plug-in); XPM keeps the
// transparent margins that trimming would cut.
INSTANTIATE_TEST_SUITE_P(Formats, FallbackTest,
                         ::testing::Values(FallbackCase{"bmp", "BMP"}, FallbackCase{"xpm", "XPM"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogoLoaderTest, FilesNothingCanReadGiveNoLogoAndPrintNothing)
{
    const QByteArray png = encoded(block_in_margins({200, 100}, {20, 20, 160, 60}), "PNG");
    // Eight bytes are the whole PNG signature, so the file passes for a PNG until its first chunk
    // is read. The noise is computed, not random, and so the same on every run.
    QByteArray noise = png.left(8);
    for (int i = 0; i < 500; ++i)
        noise.append(char(i * 131 + 7));
    const QString folder = dir_.filePath("folder.png");
    QDir().mkdir(folder);

    const std::vector<std::pair<const char*, QString>> cases = {
        {"missing", dir_.filePath("absent.png")},
        {"text", write("text.png", "hello, I am not an image\n")},
        {"empty", write("empty.png", {})},
        {"truncated_png", write("truncated.png", png.left(png.size() * 2 / 3))},
        {"noise_after_signature", write("noise.png", noise)},
        {"folder", folder},
    };
    // Capturing starts after the files are written, so only output from the loads counts.
    CapturedOutput err(STDERR_FILENO);
    CapturedOutput out(STDOUT_FILENO);
    for (const auto& [name, path] : cases)
        EXPECT_TRUE(load_trimmed_logo_pixmap(path, 22).isNull()) << name;
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(err.text(), "");
}

TEST_F(LogoLoaderTest, ADamagedFileTheToolkitStillReadsPrintsNothing)
{
    // The toolkit's JPEG reader decodes what is there and warns about the
    // rest; the warning must not reach the console.
    QImage photo(200, 150, QImage::Format_RGB32);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            photo.setPixelColor(x, y, QColor(x, y, (x * y) % 256));
    // The varied pixels make image data the bulk of the file, so the cut at two thirds leaves the
    // headers whole. The name ends in .png although the content is JPEG.
    const QByteArray jpeg = encoded(photo, "JPG");
    const QString path = write("photo.png", jpeg.left(jpeg.size() * 2 / 3));

    CapturedOutput err(STDERR_FILENO);
    const QPixmap logo = load_trimmed_logo_pixmap(path, 22);
    EXPECT_EQ(err.text(), "");
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.height(), 44);
    EXPECT_EQ(logo.devicePixelRatio(), 2.0);
}

// A thin image is small on disk, but scaled to a logo's height it would take
// gigabytes: no logo, through either reader.
TEST_F(LogoLoaderTest, LogosBeyondTheImageBudgetGiveNoLogo)
{
    const struct {
        const char* name;
        QSize size;
        const char* format;
    } cases[] = {
        {"png a million wide", {1000000, 1}, "PNG"},
        {"bmp for the toolkit", {200000, 1}, "BMP"},
    };
    for (const auto& c : cases) {
        const QString path = write("thin.png", encoded(filled_image(c.size.width(), c.size.height(), Qt::red), c.format));
        // At height 22 the PNG would become 44,000,000 x 44 pixels, over 7 GB at four bytes each;
        // the BMP 8,800,000 x 44, about 1.5 GB.
        for (const int height : {22, 44, 50})
            EXPECT_TRUE(load_trimmed_logo_pixmap(path, height).isNull()) << c.name << " at " << height;
    }
    // Wide but within the budget, a logo still comes back.
    const QString path = write("wide.png", encoded(filled_image(20000, 10, Qt::red), "PNG"));
    // 20000 * 44 / 10 = 88000 wide, only about 15 MB at four bytes a pixel.
    EXPECT_EQ(load_trimmed_logo_pixmap(path, 22).size(), QSize(88000, 44));
}

// The fuzz target's seeds and every input it ever crashed on, at every
// height the program uses: no crash, and a logo when one comes back is twice
// the height at ratio 2.
TEST(LogoLoaderFuzzInputs, LoadSafelyAtEveryHeight)
{
    int inputs = 0;
    for (const char* folder : {"corpus", "regressions"}) {
        const QDir dir(QStringLiteral(FUZZ_INPUTS "/") + QLatin1String(folder));
        for (const QString& name : dir.entryList(QDir::Files)) {
            ++inputs;
            for (const int height : {22, 44, 50}) {
                const QPixmap logo = load_trimmed_logo_pixmap(dir.filePath(name), height);
                if (logo.isNull())
                    continue;
                EXPECT_EQ(logo.height(), 2 * height) << name.toStdString();
                EXPECT_EQ(logo.devicePixelRatio(), 2.0) << name.toStdString();
            }
        }
    }
    // A wrong FUZZ_INPUTS path lists no files and would let the loops pass without testing
    // anything.
    EXPECT_GT(inputs, 0);
}

} // namespace
