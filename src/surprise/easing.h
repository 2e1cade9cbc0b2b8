#pragma once

namespace easter_egg {

// Ease-out with overshoot (c1 = 1.70158): 0 at 0, 1 at 1, about 1.1 near
// 0.58. The argument is clamped to [0, 1].
double _ease_out_back(double t);

// 1 - (1 - t)³, the argument clamped to [0, 1].
double _ease_out_cubic(double t);

} // namespace easter_egg
