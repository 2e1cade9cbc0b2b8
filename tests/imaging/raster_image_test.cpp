/*
 * Exercises RasterImage and decode_png on small pictures: bounds, raw export, cropping, drawing,
 * and writing and reading PNG files. Refusals are told apart by type, with DamagedPngError for a
 * broken PNG and other ImagingErrors for data that is no PNG or a path that cannot be used. Two
 * decoder tests also watch side effects of the whole process, its error output and its peak
 * memory, so other work running at the same time would disturb them.
 */
#include "imaging/imaging_error.h"
#include "imaging/png_decoder.h"
#include "imaging/raster_image.h"

#include "captured_output.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <optional>

using imaging::RasterImage;

namespace {

// A failed assertion here leaves only this helper, and the calling test goes on. The file is
// closed on return, so its bytes are on disk before a test opens it; empty input still creates the
// file.
void write_file(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct BoundsCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<QPoint> visible; // pixels given alpha 1 on a transparent 10 x 8 image
    // Empty when no pixel is visible, which differs from an empty rectangle.
    std::optional<QRect> expected;
};

class OpaqueBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(OpaqueBoundsTest, IsTheSmallestBoxOfPixelsWithAlpha)
{
    // The hidden pixels are white and the visible ones black with the lowest non-zero alpha, so a
    // scan that looked at colour, or used a higher threshold, would fail.
    QImage image = filled_image(10, 8, QColor(255, 255, 255, 0));
    for (const QPoint& p : GetParam().visible)
        image.setPixelColor(p, QColor(0, 0, 0, 1));
    EXPECT_EQ(RasterImage(image).opaque_bounds(), GetParam().expected);
}

// A QRect made from two points includes both: (1, 1) to (8, 6) is 8 wide and 6 high. In
// "left_found_late" the first visible row has x 7 and later rows move the left edge to 2, while
// the right edge must stay at 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpaqueBoundsTest,
    ::testing::Values(BoundsCase{"all_transparent", {}, std::nullopt},
                      BoundsCase{"one_pixel", {{3, 2}}, QRect(3, 2, 1, 1)},
                      BoundsCase{"two_corners", {{1, 6}, {8, 1}}, QRect(QPoint(1, 1), QPoint(8, 6))},
                      BoundsCase{"edges", {{0, 0}, {9, 7}}, QRect(0, 0, 10, 8)},
                      BoundsCase{"left_found_late", {{7, 1}, {5, 3}, {2, 5}}, QRect(QPoint(2, 1), QPoint(7, 5))},
                      BoundsCase{"right_edge_only", {{9, 4}}, QRect(9, 4, 1, 1)},
                      BoundsCase{"left_edge_only", {{0, 6}, {0, 2}}, QRect(0, 2, 1, 5)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RasterImageTest, ExportsStraightRgbaRowsTopToBottomWithoutPadding)
{
    // Width 3 gives rows of 12 bytes; each row has its own colour.
    QImage image(3, 2, QImage::Format_RGBA8888);
    image.fill(QColor(200, 100, 50, 128));
    for (int x = 0; x < 3; ++x)
        image.setPixelColor(x, 1, QColor(10, 20, 30, 255));

    const QByteArray rows = RasterImage(image).rgba_rows();
    ASSERT_EQ(rows.size(), 3 * 2 * 4);
    const auto* p = reinterpret_cast<const uchar*>(rows.constData());
    // Half-transparent colours survive within rounding (not premultiplied).
    EXPECT_NEAR(p[0], 200, 1);
    EXPECT_NEAR(p[1], 100, 1);
    EXPECT_NEAR(p[2], 50, 1);
    EXPECT_EQ(p[3], 128);
    // Row 1 starts at byte 12, straight after three pixels of 4 bytes, so padding or a bottom-up
    // order would show here. It is opaque and therefore compared exactly.
    EXPECT_EQ(QByteArray(rows.constData() + 12, 4), QByteArray("\x0a\x14\x1e\xff", 4));
}

TEST(RasterImageTest, CropKeepsTheBoxAndRefusesBoxesOutsideTheImage)
{
    QImage image = filled_image(6, 4, QColor(0, 0, 0, 0));
    image.setPixelColor(2, 1, QColor(255, 0, 0));
    image.setPixelColor(4, 2, QColor(0, 0, 255));

    // Both corners belong to the box, giving 3 x 2 pixels; the blue pixel at (4, 2) moves to (2,
    // 1).
    const RasterImage cropped = RasterImage(image).cropped(QRect(QPoint(2, 1), QPoint(4, 2)));
    EXPECT_EQ(cropped.size(), QSize(3, 2));
    EXPECT_EQ(cropped.to_qimage().pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(cropped.to_qimage().pixelColor(2, 1), QColor(0, 0, 255));

    // This box ends at (6, 4), one past the last pixel (5, 3) in both directions.
    EXPECT_THROW(RasterImage(image).cropped(QRect(4, 2, 3, 3)), imaging::ImagingError);
}

TEST(RasterImageTest, ShapesAreAntialiasedWithTheOutlineInsideTheBoxComposedOverTheFill)
{
    RasterImage canvas(40, 40, QColor(0, 0, 0, 0));
    // The box covers pixels 10 to 29, so an outline 4 wide lies on 10 to 13 and 26 to 29. One
    // centred on the border would spill onto pixels 9 and 30, which are checked to be clear.
    canvas.draw_rounded_rectangle(QRectF(QPointF(10, 10), QPointF(30, 30)), 4,
                                  {QColor(0, 0, 0), QColor(255, 255, 255, 70), 4});
    const QImage image = canvas.to_qimage();

    EXPECT_EQ(image.pixelColor(20, 20), QColor(0, 0, 0));
    // The outline covers the box's first four pixels, white at alpha 70 over black.
    EXPECT_LE(channel_distance(image.pixelColor(10, 20), QColor(70, 70, 70)), 1);
    EXPECT_LE(channel_distance(image.pixelColor(29, 20), QColor(70, 70, 70)), 1);
    EXPECT_EQ(image.pixelColor(14, 20), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(9, 20).alpha(), 0);
    EXPECT_EQ(image.pixelColor(30, 20).alpha(), 0);
    // Rounded corner: the box's corner pixel stays clear, its edge is partial.
    EXPECT_EQ(image.pixelColor(10, 10).alpha(), 0);

    canvas.draw_ellipse(QRectF(0, 0, 8, 8), {QColor(58, 134, 255), QColor(), 0});
    const QImage dot = canvas.to_qimage();
    EXPECT_EQ(dot.pixelColor(4, 4), QColor(58, 134, 255));
    EXPECT_EQ(dot.pixelColor(0, 0).alpha(), 0);
    // The circle has radius 4 around (4, 4). Pixel (1, 1) reaches from about 4.2 to 2.8 away from
    // the centre, so it is only partly covered.
    const int edge_alpha = dot.pixelColor(1, 1).alpha();
    EXPECT_GT(edge_alpha, 0);
    EXPECT_LT(edge_alpha, 255);
}

TEST(RasterImageTest, PngRoundTripKeepsPixelsAndUnwritablePathsThrow)
{
    QTemporaryDir dir;
    RasterImage canvas(5, 3, QColor(12, 34, 56, 255));
    // The half-clear ellipse lies on an opaque ground, so the stored pixels stay opaque and the
    // round trip can be compared byte for byte.
    canvas.draw_ellipse(QRectF(0, 0, 5, 3), {QColor(250, 0, 0, 90), QColor(), 0});
    const QString path = dir.filePath("round.png");
    canvas.write_png(path);
    EXPECT_EQ(RasterImage::open_png(path).rgba_rows(), canvas.rgba_rows());

    EXPECT_THROW(canvas.write_png(dir.filePath("missing/round.png")), imaging::ImagingError);
}

struct DecodeCase {
    const char* name;
    QImage::Format format;
    QColor colour;
};

class PngDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PngDecodeTest, EveryColourTypeComesOutAsEightBitRgba)
{
    QImage source = filled_image(4, 4, GetParam().colour, QImage::Format_RGBA64);
    // The palette is given explicitly, the case's colour plus a fully transparent entry, so the
    // conversion does not choose its own.
    if (GetParam().format == QImage::Format_Indexed8)
        source = source.convertToFormat(QImage::Format_Indexed8, QList<QRgb>{GetParam().colour.rgba(), 0});
    else
        source = source.convertToFormat(GetParam().format);

    const QImage decoded = imaging::decode_png(encoded(source, "PNG"));
    EXPECT_EQ(decoded.format(), QImage::Format_RGBA8888);
    EXPECT_EQ(decoded.size(), QSize(4, 4));
    // The tolerance of 1 leaves room for rounding between 16 and 8 bits.
    EXPECT_LE(channel_distance(decoded.pixelColor(2, 2), GetParam().colour), 1);
}

INSTANTIATE_TEST_SUITE_P(
    ColourTypes, PngDecodeTest,
    ::testing::Values(DecodeCase{"rgba8", QImage::Format_RGBA8888, QColor(200, 100, 50, 77)},
                      DecodeCase{"rgb8", QImage::Format_RGB888, QColor(1, 2, 3)},
                      DecodeCase{"grey8", QImage::Format_Grayscale8, QColor(90, 90, 90)},
                      DecodeCase{"grey16", QImage::Format_Grayscale16, QColor(160, 160, 160)},
                      DecodeCase{"rgba16", QImage::Format_RGBA64, QColor(10, 220, 130, 200)},
                      DecodeCase{"palette", QImage::Format_Indexed8, QColor(255, 75, 75)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PngDecodeTest, RefusesAnythingButPngQuietlyAndTellsDamagedPngsApart)
{
    QTemporaryDir dir;
    const QByteArray png = encoded(filled_image(64, 64, QColor(1, 2, 3)), "PNG");
    const QByteArray bmp = encoded(filled_image(8, 8, QColor(1, 2, 3)), "BMP");
    // Keeps the 8-byte PNG signature and follows it with bytes that form no valid chunk, so this
    // counts as a damaged PNG and not as a foreign format.
    QByteArray noise = png.left(8);
    for (int i = 0; i < 300; ++i)
        noise.append(char(i * 37 + 11));

    write_file(dir.filePath("bmp.png"), bmp);
    write_file(dir.filePath("text.png"), "not an image\n");
    write_file(dir.filePath("truncated.png"), png.left(png.size() / 2));
    write_file(dir.filePath("noise.png"), noise);
    write_file(dir.filePath("empty.png"), {});

    // Capturing starts before the first decode, because a C library may print to the descriptor
    // directly, past Qt's message handler.
    CapturedOutput err(STDERR_FILENO);
    // absent.png was not written above: a missing file must give the general error too.
    for (const char* name : {"bmp.png", "text.png", "empty.png", "absent.png"}) {
        // Handlers are tried in order, so the one for damaged PNGs stands first; otherwise a
        // general handler that also matches would hide a wrong classification.
        try {
            RasterImage::open_png(dir.filePath(name));
            ADD_FAILURE() << name << " was decoded";
        } catch (const imaging::DamagedPngError&) {
            ADD_FAILURE() << name << " taken for a damaged PNG";
        } catch (const imaging::ImagingError&) {
        }
    }
    for (const char* name : {"truncated.png", "noise.png"})
        EXPECT_THROW(RasterImage::open_png(dir.filePath(name)), imaging::DamagedPngError) << name;
    EXPECT_EQ(err.text(), "");
}

// The peak is a high-water mark that does not fall when memory is freed, so a difference shows
// growth beyond the earlier peak. Linux reports it in KiB.
long peak_resident_kib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A chunk before the image data that announces more bytes than the file has
// is damage, whatever the chunk: refused without allocating what it claims.
TEST(PngDecodeTest, AChunkLongerThanTheFileIsRefusedWithoutAllocatingIt)
{
    const QByteArray png = encoded(filled_image(4, 4, QColor(1, 2, 3)), "PNG");
    // IHDR takes 25 bytes: 4 for the length, 4 for the type, 13 of data and 4 for the CRC.
    const qsizetype after_header = 8 + 25;  // signature, then IHDR with its CRC
    const struct {
        const char* name;
        // Four length bytes, most significant first, then the type and less data than announced:
        // 0x00000300 claims 768 bytes, a palette of 256 colours, and only 30 follow.
        QByteArray chunk;
    } cases[] = {
        {"text of 1.9 GB", QByteArray::fromHex("73424954") + "tEXtabcd"},
        {"unknown chunk of 2 GB", QByteArray::fromHex("7fffffff") + "vpAgabcd"},
        {"palette cut short", QByteArray::fromHex("00000300") + "PLTE" + QByteArray(30, 'x')},
    };
    for (const auto& c : cases) {
        const long before = peak_resident_kib();
        const QByteArray damaged = png.left(after_header) + c.chunk;
        EXPECT_THROW(imaging::decode_png(damaged), imaging::DamagedPngError) << c.name;
        // The limit is 64 MiB, far above normal decoding noise and far below the claimed
        // gigabytes.
        EXPECT_LT(peak_resident_kib() - before, 64 * 1024) << c.name << ": peak memory grew";
    }
    // Chunks after the image data are not read, damaged or not.
    QByteArray trailing = png.left(png.size() - 12) + QByteArray::fromHex("70000000") + "tEXtabcd";
    // The 12 bytes cut off above are the closing IEND chunk, which has a length, a type and a CRC
    // but no data.
    EXPECT_EQ(imaging::decode_png(trailing).size(), QSize(4, 4));
}

} // namespace
