/*
 * Clamps three channel numbers to integers once, in the constructor, and derives each text form
 * and the dark test from those integers alone. The HSL and CMYK forms work on fractions of 255 in
 * doubles and round only when the text is built, so rounding errors don't add up between steps.
 * Nothing is cached: a channel changed later shows in the next call, but is not clamped again.
 */
#include "core/color_converter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Truncation toward zero, then the clamp to 0..255. Clamping before the
// cast keeps huge values defined; a NaN has no channel value and reads 0.
int to_channel(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::max(std::min(std::trunc(value), 255.0), 0.0));
}

// Nearest integer of the double as computed, exact halves to even (the
// default rounding mode).
int nearest(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// The remainder takes the sign of the divisor; a zero remainder is +0.0.
double floor_mod(double x, double divisor)
{
    double mod = std::fmod(x, divisor);
    if (mod != 0.0) {
        if ((divisor < 0.0) != (mod < 0.0))
            mod += divisor;
    } else {
        mod = std::copysign(0.0, divisor);
    }
    return mod;
}

} // namespace

ColorModel::ColorModel(double r_, double g_, double b_)
    : r(to_channel(r_)), g(to_channel(g_)), b(to_channel(b_))
{
}

ColorModel ColorModel::from_rgb(double r, double g, double b)
{
    return ColorModel(r, g, b);
}

Rgb ColorModel::rgb_tuple() const
{
    return {r, g, b};
}

std::string ColorModel::hex_code() const
{
    // Room for seven characters and the terminating zero, which is enough while the channels stay
    // within 0..255.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", r, g, b);
    return text;
}

std::string ColorModel::rgb_str() const
{
    return "rgb(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ")";
}

std::string ColorModel::hsl_str() const
{
    const double rf = r / 255.0;
    const double gf = g / 255.0;
    const double bf = b / 255.0;
    const double maxc = std::max({rf, gf, bf});
    const double minc = std::min({rf, gf, bf});
    const double l = (minc + maxc) / 2.0;

    double h = 0.0;
    double s = 0.0;
    // A grey has no span to divide by, so it keeps hue 0 and saturation 0.
    if (minc != maxc) {
        const double span = maxc - minc;
        s = l <= 0.5 ? span / (maxc + minc) : span / ((2.0 - maxc) - minc);
        const double rc = (maxc - rf) / span;
        const double gc = (maxc - gf) / span;
        const double bc = (maxc - bf) / span;
        if (rf == maxc)
            h = bc - gc;
        else if (gf == maxc)
            h = (2.0 + rc) - bc;
        else
            h = (4.0 + gc) - rc;
        // Brings a negative hue into 0..1. For (255, 0, 128) h is about -0.502 before this line
        // and 0.916 after it, giving hsl(330, 100%, 50%).
        h = floor_mod(h / 6.0, 1.0);
    }

    // The modulo folds a hue that rounds up to 360 back to 0: (255, 0, 1) gives 359.76, then 360,
    // then 0.
    const int hue = nearest(h * 360.0) % 360;
    return "hsl(" + std::to_string(hue) + ", " + std::to_string(nearest(s * 100.0)) + "%, "
           + std::to_string(nearest(l * 100.0)) + "%)";
}

std::string ColorModel::cmyk_str() const
{
    static const std::string black = "cmyk(0%, 0%, 0%, 100%)";
    if (r == 0 && g == 0 && b == 0)
        return black;

    const double rf = r / 255.0;
    const double gf = g / 255.0;
    const double bf = b / 255.0;
    // Black is what the brightest channel lacks. (100, 50, 0) has k of about 0.608 and gives
    // cmyk(0%, 50%, 100%, 61%).
    const double k = 1.0 - std::max({rf, gf, bf});
    // Keeps the divisor 1.0 - k below from being zero.
    if (k >= 1.0)
        return black;

    const double c = ((1.0 - rf) - k) / (1.0 - k);
    const double m = ((1.0 - gf) - k) / (1.0 - k);
    const double y = ((1.0 - bf) - k) / (1.0 - k);
    return "cmyk(" + std::to_string(nearest(c * 100.0)) + "%, " + std::to_string(nearest(m * 100.0))
           + "%, " + std::to_string(nearest(y * 100.0)) + "%, " + std::to_string(nearest(k * 100.0))
           + "%)";
}

bool ColorModel::is_dark() const
{
    // The weights add up to 1, so a grey is judged by its own level: 140 gives 0.549 and is dark,
    // 141 gives 0.553 and is not.
    const double luminance = ((0.299 * r + 0.587 * g) + 0.114 * b) / 255.0;
    return luminance < 0.55;
}
