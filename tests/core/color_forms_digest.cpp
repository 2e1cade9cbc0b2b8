// Prints, for each red value 0..255, the SHA-256 of the forms of every
// (red, green, blue) colour with that red, one line per colour:
// "hex rgb_str hsl_str cmyk_str dark\n". color_forms_oracle.py compares them
// with the standard library's own conversion.
#include "core/color_converter.h"

#include <QCryptographicHash>

#include <cstdio>
#include <string>

int main()
{
    std::string line;
    for (int r = 0; r < 256; ++r) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (int g = 0; g < 256; ++g) {
            for (int b = 0; b < 256; ++b) {
                const ColorModel color(r, g, b);
                line = color.hex_code() + ' ' + color.rgb_str() + ' ' + color.hsl_str() + ' '
                       + color.cmyk_str() + (color.is_dark() ? " 1\n" : " 0\n");
                hash.addData(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
            }
        }
        std::printf("%s\n", hash.result().toHex().constData());
    }
    return 0;
}
