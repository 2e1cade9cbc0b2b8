#include <gtest/gtest.h>

#include "capture/pixel_capture.h"
#include "capture/x11_win32_api.h"
#include "rgb_print.h"
#include "x11_test_screen.h"

namespace {

// A 16-bit root has no 32-bit blue-green-red pixels to copy: captures fail
// quietly while the pointer still answers.
TEST(X11UnsupportedVisual, CapturesFailAndThePointerStillAnswers)
{
    X11TestScreen screen;
    ASSERT_TRUE(screen.connected()) << "no X server in DISPLAY";
    ASSERT_EQ(screen.depth(), 16);

    const auto api = std::make_shared<X11Win32Api>();
    EXPECT_EQ(api->GetDC(nullptr), nullptr);

    PixelCapturer capturer(api);
    const GridCapture grid = capturer.grab_region_raw(100, 100);
    EXPECT_FALSE(grid.bytes);
    EXPECT_EQ(grid.center, (Rgb{0, 0, 0}));
    EXPECT_EQ(capturer.get_pixel_color(10, 10).color, (Rgb{0, 0, 0}));
    EXPECT_EQ(api->live_memory_dcs(), 0u);

    screen.warp_pointer(321, 123);
    EXPECT_EQ(capturer.get_cursor_position(), (ScreenPoint{321, 123}));
}

}  // namespace
