#pragma once

#include <stdexcept>

namespace imaging {

// Raised by every operation of the raster imaging facility that cannot
// complete; the message is one line naming what failed.
class ImagingError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace imaging
