/*
 * Maps a clamped progress value to an eased one with cubic polynomials that end at exactly 1.
 */
#include "surprise/easing.h"

#include <algorithm>
#include <cmath>

namespace easter_egg {

double _ease_out_back(double t)
{
    t = std::max(0.0, std::min(1.0, t));
    const double c1 = 1.70158;
    const double c3 = c1 + 1.0;
    const double u = t - 1.0;
    // At t = 0, u is -1 and the sum is 1 - 2.70158 + 1.70158 = 0.
    return 1.0 + c3 * std::pow(u, 3) + c1 * std::pow(u, 2);
}

double _ease_out_cubic(double t)
{
    t = std::max(0.0, std::min(1.0, t));
    return 1.0 - std::pow(1.0 - t, 3);
}

} // namespace easter_egg
