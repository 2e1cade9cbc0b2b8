#include <gtest/gtest.h>

#include <cstdlib>

#include "capture/pixel_capture.h"
#include "rgb_print.h"

namespace {

// Without an X server the platform's own layer answers every question with
// the failure values instead of failing construction.
TEST(X11NoServer, EveryOperationGivesItsFailureValue)
{
    unsetenv("DISPLAY");
    PixelCapturer capturer;

    EXPECT_EQ(capturer.get_cursor_position(), (ScreenPoint{0, 0}));
    const GridCapture grid = capturer.grab_region_raw(100, 100);
    EXPECT_FALSE(grid.bytes);
    EXPECT_EQ(grid.center, (Rgb{0, 0, 0}));
    const PixelColor pixel = capturer.get_pixel_color(3, 4);
    EXPECT_EQ(pixel.x, 3);
    EXPECT_EQ(pixel.y, 4);
    EXPECT_EQ(pixel.color, (Rgb{0, 0, 0}));
    capturer.close();
}

}  // namespace
