/*
 * Builds a whole icon file in memory and then writes it in one go. Each image is first checked and
 * encoded, as PNG when a side is 256 and as a bitmap otherwise, because the directory in front
 * needs the encoded sizes to work out its offsets. Numbers go through the little-endian helpers,
 * and failures are thrown as ImagingError.
 */
#include "imaging/ico_writer.h"

#include "imaging/imaging_error.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>
#include <QtEndian>

namespace imaging {

namespace {

// These sizes must equal the bytes written below, since the offsets are computed from them: an
// entry is four single bytes, two 16-bit and two 32-bit numbers.
constexpr int directory_size = 6;
constexpr int entry_size = 16;
constexpr int bitmap_header_size = 40;
constexpr int max_side = 256;

std::string local(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

void put_u8(QByteArray& out, int value)
{
    out.append(char(quint8(value)));
}

void put_u16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put_u32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

QByteArray png_entry(const RasterImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image.to_qimage()))
        throw ImagingError("cannot encode an icon entry: " + local(writer.errorString()));
    return data;
}

// A bottom-up 32-bit BGRA bitmap of twice the height (colour rows, then the
// 1-bit AND mask, which marks the fully transparent pixels for old readers).
QByteArray bitmap_entry(const RasterImage& image)
{
    const int width = image.width();
    const int height = image.height();
    // Mask rows are padded to 32 bits: a width of 48 needs 6 bytes but takes 8.
    const int mask_row_bytes = ((width + 31) / 32) * 4;
    const quint32 pixel_bytes = quint32(width) * height * 4;
    const quint32 mask_bytes = quint32(mask_row_bytes) * height;

    QByteArray data;
    data.reserve(int(bitmap_header_size + pixel_bytes + mask_bytes));
    put_u32(data, bitmap_header_size);
    put_u32(data, quint32(width));
    put_u32(data, quint32(height) * 2);
    put_u16(data, 1);  // planes
    put_u16(data, 32); // bits per pixel
    put_u32(data, 0);  // BI_RGB
    put_u32(data, pixel_bytes + mask_bytes);
    put_u32(data, 0);
    put_u32(data, 0);
    put_u32(data, 0);
    put_u32(data, 0);

    const QImage straight = image.to_qimage();
    QByteArray mask(int(mask_bytes), '\0');
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;
        // The loop takes four bytes per pixel as red, green, blue, alpha, so to_qimage must
        // deliver that layout.
        const uchar* rgba = straight.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const uchar* p = rgba + x * 4;
            put_u8(data, p[2]);
            put_u8(data, p[1]);
            put_u8(data, p[0]);
            put_u8(data, p[3]);
            // Indexed by row, not y, so the mask runs bottom-up like the colours. The leftmost
            // pixel is the highest bit: x = 10 sets 0x20 in byte 1.
            if (p[3] == 0)
                mask[row * mask_row_bytes + x / 8] = char(mask[row * mask_row_bytes + x / 8] | (0x80 >> (x % 8)));
        }
    }
    data.append(mask);
    return data;
}

} // namespace

void write_ico(const QString& path, const std::vector<RasterImage>& images)
{
    std::vector<QByteArray> entries;
    for (const RasterImage& image : images) {
        // Checked before the file is opened, so a rejected image leaves an existing icon
        // untouched.
        if (image.is_null() || image.width() > max_side || image.height() > max_side)
            throw ImagingError("icon entries must be 1 to 256 pixels on each side");
        const bool large = image.width() == max_side || image.height() == max_side;
        entries.push_back(large ? png_entry(image) : bitmap_entry(image));
    }

    QByteArray out;
    put_u16(out, 0); // reserved
    put_u16(out, 1); // icon
    put_u16(out, quint16(images.size()));
    // Data starts after the whole directory. With two images the first offset is 6 + 32 = 38; if
    // that one is a 32x32 bitmap of 40 + 4096 + 128 bytes, the second is at 4302.
    quint32 offset = directory_size + entry_size * quint32(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        put_u8(out, images[i].width() % max_side); // 0 stands for 256
        put_u8(out, images[i].height() % max_side);
        put_u8(out, 0);  // no palette
        put_u8(out, 0);  // reserved
        put_u16(out, 1); // planes
        put_u16(out, 32);
        put_u32(out, quint32(entries[i].size()));
        put_u32(out, offset);
        offset += quint32(entries[i].size());
    }
    // Must follow the directory's order, or the offsets point at the wrong image.
    for (const QByteArray& entry : entries)
        out.append(entry);

    QSaveFile file(path);
    // QSaveFile replaces the target only at commit, which is reached only after a full write, so a
    // failure keeps the old file.
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        throw ImagingError("cannot write " + local(path) + ": " + local(file.errorString()));
}

} // namespace imaging
