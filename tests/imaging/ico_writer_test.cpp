/*
 * Writes icons with imaging::write_ico into a temporary folder and checks them from two sides: the
 * raw entries through read_ico_directory and the decoded pictures through Qt's own ICO reader. The
 * pictures come from sample_icon, whose geometry the expected mask bytes depend on. The last test
 * covers input and paths that must end in an ImagingError.
 */
#include "imaging/ico_writer.h"
#include "imaging/imaging_error.h"

#include "ico_directory.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

using imaging::RasterImage;

namespace {

// A square of `side` pixels: transparent, with an opaque block in the middle.
RasterImage sample_icon(int side, const QColor& colour)
{
    RasterImage image(side, side, QColor(0, 0, 0, 0));
    // Integer quarters: side 16 gives a block from 4 that is 8 wide, pixels 4 to 11. The invalid
    // outline colour and width 0 leave the block without an outline.
    image.draw_rounded_rectangle(QRectF(side / 4, side / 4, side / 2, side / 2), 0, {colour, QColor(), 0});
    return image;
}

TEST(IcoWriterTest, WritesOneThirtyTwoBitEntryWithAlphaPerImageInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("icon.ico");
    // 256 is the largest side an icon entry can have; the format's one-byte width stores it as 0,
    // yet the directory reader must report 256.
    const std::vector<std::pair<int, QColor>> sizes = {
        {16, QColor(255, 75, 75)}, {48, QColor(0, 195, 255)}, {256, QColor(131, 56, 236)}};
    std::vector<RasterImage> images;
    for (const auto& [side, colour] : sizes)
        images.push_back(sample_icon(side, colour));
    imaging::write_ico(path, images);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<IcoEntry> entries = read_ico_directory(file.readAll());
    ASSERT_EQ(entries.size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(entries[i].width, sizes[i].first);
        EXPECT_EQ(entries[i].height, sizes[i].first);
        EXPECT_EQ(entries[i].bit_count, 32);
    }

    QImageReader reader(path, "ico");
    ASSERT_EQ(reader.imageCount(), int(sizes.size()));
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(int(i)));
        const QImage image = reader.read();
        const int side = sizes[i].first;
        ASSERT_EQ(image.size(), QSize(side, side)) << i;
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        // The centre lies inside the block at each size: for 48 the block covers 12 to 35 and the
        // centre is 24.
        EXPECT_EQ(image.pixelColor(side / 2, side / 2), sizes[i].second);
    }
}

TEST(IcoWriterTest, SmallEntriesAreBitmapsWhoseMaskMarksTransparentPixels)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("one.ico");
    imaging::write_ico(path, {sample_icon(16, QColor(255, 0, 0))});

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bitmap = read_ico_directory(file.readAll()).at(0).data;
    // Header (40) + 16 x 16 x 4 colour bytes + 16 mask rows of 4 bytes.
    ASSERT_EQ(bitmap.size(), 40 + 1024 + 64);
    EXPECT_EQ(qFromLittleEndian<quint32>(bitmap.constData() + 8), 32u); // twice the height
    // A mask row needs 16 bits, padded to 4 bytes, so row 8 starts at byte 32.
    const auto* mask = reinterpret_cast<const uchar*>(bitmap.constData() + 40 + 1024);
    // Rows are stored bottom-up; row 8 from the bottom crosses the block at x 4..11.
    EXPECT_EQ(mask[8 * 4], 0xF0);
    // A set bit means transparent, leftmost pixel in the highest bit: 0xF0 is x 0 to 3 set and 4
    // to 7 clear, 0x0F is 8 to 11 clear and 12 to 15 set.
    EXPECT_EQ(mask[8 * 4 + 1], 0x0F);
    EXPECT_EQ(mask[0], 0xFF);
}

TEST(IcoWriterTest, RefusesOversizedEntriesAndUnwritablePaths)
{
    QTemporaryDir dir;
    EXPECT_THROW(imaging::write_ico(dir.filePath("big.ico"), {RasterImage(257, 257, QColor(0, 0, 0, 0))}),
                 imaging::ImagingError);
    // A refused picture must not leave a file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("big.ico")));
    EXPECT_THROW(imaging::write_ico(dir.filePath("no/such/folder.ico"), {sample_icon(16, Qt::red)}),
                 imaging::ImagingError);
}

} // namespace
