// The X server goes away while the capturer holds its connection: from then
// on every operation gives its failure value, without blocking or crashing.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

#include "capture/pixel_capture.h"
#include "capture/x11_win32_api.h"
#include "own_xvfb.h"
#include "rgb_print.h"
#include "x11_grid_check.h"
#include "x11_test_screen.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

TEST(X11ServerGone, EveryOperationGivesItsFailureValue)
{
    OwnXvfb server(kWidth, kHeight);  // of the test's own, so that it can kill it
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server.display().c_str(), 1);

    auto api = std::make_shared<X11Win32Api>();
    PixelCapturer capturer(api);
    {
        X11TestScreen screen;
        ASSERT_TRUE(screen.connected());
        screen.paint_root(&X11TestScreen::pattern);
        screen.warp_pointer(100, 50);
        EXPECT_EQ(capturer.get_cursor_position(), (ScreenPoint{100, 50}));
        expect_grid_shows_root(capturer.grab_region_raw(100, 50, 6), 100, 50, 6, kWidth, kHeight);
    }
    ASSERT_EQ(api->live_memory_dcs(), 1u);

    server.stop(SIGKILL);

    // Twice each, the second time on a connection already known to be broken;
    // both radii, so that the cache is rebuilt too.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(capturer.get_cursor_position(), (ScreenPoint{0, 0}));
        for (const int radius : {6, 3}) {
            const GridCapture grid = capturer.grab_region_raw(100, 50, radius);
            EXPECT_FALSE(grid.bytes);
            EXPECT_EQ(grid.center, (Rgb{0, 0, 0}));
        }
        const PixelColor pixel = capturer.get_pixel_color(10, 20);
        EXPECT_EQ(pixel.x, 10);
        EXPECT_EQ(pixel.y, 20);
        EXPECT_EQ(pixel.color, (Rgb{0, 0, 0}));
        EXPECT_EQ(capturer.get_pixel_color().color, (Rgb{0, 0, 0}));
    }
    capturer.close();
    EXPECT_EQ(api->live_memory_dcs(), 0u);
    EXPECT_EQ(api->live_bitmaps(), 0u);
}

}  // namespace
