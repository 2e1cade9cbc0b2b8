#pragma once

#include "core/rgb.h"

#include <string>

// One RGB colour and its text forms. Every form is computed afresh at each
// read; the channels are clamped to 0..255 at construction.
class ColorModel {
public:
    ColorModel(double r, double g, double b);

    static ColorModel from_rgb(double r, double g, double b);

    Rgb rgb_tuple() const;
    std::string hex_code() const;  // #RRGGBB, upper case
    std::string rgb_str() const;   // rgb(R, G, B)
    std::string hsl_str() const;   // hsl(H, S%, L%)
    std::string cmyk_str() const;  // cmyk(C%, M%, Y%, K%)
    bool is_dark() const;

    int r;
    int g;
    int b;
};
