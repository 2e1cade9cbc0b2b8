#include "imaging/png_decoder.h"

#include "imaging/image_budget.h"

#include <png.h>

#include <cstring>
#include <string>

namespace imaging {

namespace {

constexpr char png_signature[] = "\x89PNG\r\n\x1a\n";
constexpr int png_signature_size = 8;

bool has_png_signature(const QByteArray& bytes)
{
    return bytes.size() >= png_signature_size
        && std::memcmp(bytes.constData(), png_signature, png_signature_size) == 0;
}

// libpng reads each chunk before the image data whole, allocating what its
// length announces before it finds the bytes missing: a file of a few dozen
// bytes announcing a 2 GB text chunk costs 2 GB. Such a file can only end
// in libpng's "read beyond end of data", so it is refused up front.
bool chunks_before_image_data_fit(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const quint64 size = quint64(bytes.size());
    quint64 at = png_signature_size;
    while (at + 8 <= size) {
        const unsigned char* chunk = data + at;
        if (std::memcmp(chunk + 4, "IDAT", 4) == 0)
            return true;  // image data is streamed, never held whole
        const quint64 length = quint64(chunk[0]) << 24 | quint64(chunk[1]) << 16 | quint64(chunk[2]) << 8 | chunk[3];
        const quint64 whole = 4 + 4 + length + 4;  // length, type, data, CRC
        if (whole > size - at)
            return false;
        at += whole;
    }
    return true;  // libpng finds the end of the data itself
}

} // namespace

QImage decode_png(const QByteArray& bytes)
{
    if (!has_png_signature(bytes))
        throw ImagingError("not a PNG file");
    if (!chunks_before_image_data_fit(bytes))
        throw DamagedPngError("damaged PNG: a chunk is longer than the file");

    // The simplified API records libpng's errors and warnings in the
    // structure instead of printing them.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.constData(), size_t(bytes.size())))
        throw DamagedPngError(std::string("damaged PNG: ") + png.message);

    if (!fits_image_budget(png.width, png.height)) {
        png_image_free(&png);
        throw ImagingError("PNG too large to decode");
    }

    // 16-bit samples without a gamma chunk are sRGB like 8-bit ones, not linear.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    png.format = PNG_FORMAT_RGBA;
    QImage image(int(png.width), int(png.height), QImage::Format_RGBA8888);
    if (image.isNull()) {
        png_image_free(&png);
        throw ImagingError("out of memory decoding PNG");
    }
    if (!png_image_finish_read(&png, nullptr, image.bits(), png_int_32(image.bytesPerLine()), nullptr))
        throw DamagedPngError(std::string("damaged PNG: ") + png.message);
    return image;
}

} // namespace imaging
