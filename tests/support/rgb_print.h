#pragma once

#include <ostream>

#include "core/rgb.h"

// Readable failure messages for colours.
inline void PrintTo(const Rgb& c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }
