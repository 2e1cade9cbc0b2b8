// Paints the benchmarks' pattern (a colour of its own for every pixel) on
// the root window of $DISPLAY and exits; the root keeps it.
//
//   build/bench/bench_paint_root
#include <cstdio>

#include "x11_test_screen.h"

int main()
{
    X11TestScreen screen;
    if (!screen.connected()) {
        std::fprintf(stderr, "bench_paint_root: cannot connect to the X server\n");
        return 1;
    }
    screen.paint_root(&X11TestScreen::pattern);
    return 0;
}
