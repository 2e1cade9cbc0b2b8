/*
 * Turns a time and a canvas size into the numbers for one frame, computing both phases every time
 * and leaving the choice between them to the painter.
 */
#include "surprise/egg_frame.h"

#include "surprise/easing.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double OPEN_AT = 0.75;
constexpr int CRACK_SEGMENTS = 5;
} // namespace

EggFrame EggFrame::at(double t, int w, int h)
{
    EggFrame f;
    f.cx = w / 2.0;
    f.cy = h * 0.62;
    f.t = t;

    // The swing grows from 3 degrees at the start to 7.5 at the opening.
    f.wobble_deg = std::sin(t * 24.0) * 7.5 * (0.4 + 0.6 * (t / OPEN_AT));
    f.crack_p = std::min(1.0, (t - 0.18) / 0.55);
    // Halves go to the even neighbour: 2.5 draws two segments, not three.
    f.seg_count = std::max(1, int(std::nearbyint(f.crack_p * CRACK_SEGMENTS)));

    f.open_p = easter_egg::_ease_out_back(std::min(1.0, (t - OPEN_AT) / 0.6));
    f.glow_p = easter_egg::_ease_out_cubic(std::min(1.0, (t - OPEN_AT) / 0.45));
    f.glow_radius = 78.0 * f.glow_p;
    f.star_scale = 0.25 + 0.92 * f.open_p;
    f.star_y = f.cy + 6.0 - 34.0 * f.open_p;
    // Maps glow_p from 0.35 to 1 onto alpha 0 to 220.
    f.sparkle_alpha = int(220 * std::min(1.0, (f.glow_p - 0.35) / 0.65));
    f.dt = t - OPEN_AT;
    f.fade = t < 2.2 ? 1.0 : std::max(0.0, 1.0 - (t - 2.2) / 1.8);
    return f;
}
