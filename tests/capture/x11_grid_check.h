#pragma once

#include <gtest/gtest.h>

#include "capture/pixel_capture.h"
#include "rgb_print.h"
#include "x11_test_screen.h"

// The square must show the root pattern exactly (blue, green, red) where it
// lies on a root of the given size, and four zero bytes where it does not.
inline void expect_grid_shows_root(const GridCapture& grid, int cx, int cy, int radius, int root_width,
                                   int root_height)
{
    const int size = 2 * radius + 1;
    ASSERT_TRUE(grid.bytes);
    ASSERT_EQ(grid.bytes->size(), static_cast<std::size_t>(size * size * 4));
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            const int x = cx - radius + j;
            const int y = cy - radius + i;
            const std::uint8_t* px = &(*grid.bytes)[static_cast<std::size_t>((i * size + j) * 4)];
            if (x < 0 || y < 0 || x >= root_width || y >= root_height) {
                ASSERT_TRUE(px[0] == 0 && px[1] == 0 && px[2] == 0 && px[3] == 0) << "off-root pixel " << x << ", " << y;
                continue;
            }
            const Rgb want = X11TestScreen::pattern(x, y);
            ASSERT_EQ((Rgb{px[2], px[1], px[0]}), want) << "pixel " << x << ", " << y;
        }
    }
    const bool centre_on_root = cx >= 0 && cy >= 0 && cx < root_width && cy < root_height;
    EXPECT_EQ(grid.center, centre_on_root ? X11TestScreen::pattern(cx, cy) : (Rgb{0, 0, 0}));
}
