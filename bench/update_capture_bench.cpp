// TavrinApp::update_capture itself, the window offscreen and its capturer
// on a virtual X server of its own:
//
//   bash scripts/build.sh --target bench_update_capture && build/bench/bench_update_capture [calls]
//
// Two paths, call by call: the pointer at rest over an unchanging screen
// (the identical-frame path) and the pointer moving over changing pixels
// (the full path: magnifier image, repaint request, value refresh). Each
// path runs twice: through the X11 layer, beside the pointer query and grab
// of the same position, and over a screen held in process memory, which
// costs no request at all and so shows the tick's own work alone. Posted
// events (the repaint that a request brings) are handled after each call,
// timed apart. Prints medians, 99th percentiles, heap allocations and
// repaint requests per call. Default: 10000 calls of each.

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tavrin_app.h"
#include "bench_support.h"
#include "capture/pixel_capture.h"
#include "capture/x11_win32_api.h"
#include "core/color_converter.h"
#include "memory_screen.h"
#include "widgets/magnifier_widget.h"

namespace {

constexpr std::size_t kGridBytes = 13 * 13 * 4;

// Counts the repaint requests and magnifier paints the event loop delivers.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* magnifier) : _magnifier(magnifier) {}

    long update_requests = 0;
    long magnifier_paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++update_requests;
        else if (event->type() == QEvent::Paint && watched == _magnifier)
            ++magnifier_paints;
        return false;
    }

private:
    QWidget* _magnifier;
};

struct PathResult {
    std::vector<double> tick;         // update_capture
    std::vector<double> round_trips;  // pointer query and grab of the same position
    std::vector<double> events;       // posted events handled after the call
    std::vector<double> restyle;      // ticks whose colour flipped darkness
    bench::Allocations allocated;
    long update_requests = 0;
    long magnifier_paints = 0;
    bool image_kept = false;
};

bool is_dark_at(int x, int y)
{
    std::uint8_t bgrx[4];
    bench::pattern_pixel(x, y, bgrx);
    return ColorModel::from_rgb(bgrx[2], bgrx[1], bgrx[0]).is_dark();
}

// `move(i)` puts the pointer at the position of call i (or leaves it).
template <typename Move>
PathResult run_path(TavrinApp& window, int calls, bool moving, bool time_round_trips, Move&& move)
{
    PaintCounter counter(window.magnifier);
    PathResult r;
    r.tick.reserve(static_cast<std::size_t>(calls));
    const auto flush = [] { QCoreApplication::sendPostedEvents(); };

    for (int i = 0; i < 200; ++i) {  // warm-up
        move(moving ? calls + i : 0);
        window.update_capture();
        flush();
    }
    const qint64 image_key = window.magnifier->image.cacheKey();
    std::optional<bool> dark;
    qApp->installEventFilter(&counter);
    for (int i = 0; i < calls; ++i) {
        const int at = moving ? i : 0;
        move(at);
        const bool now_dark = is_dark_at(moving ? bench::walk_x(at) : 0, moving ? bench::walk_y(at) : 0);
        const bench::Allocations before = bench::allocations();
        const double t = bench::time_us([&] { window.update_capture(); });
        r.allocated += bench::allocations() - before;
        r.tick.push_back(t);
        if (moving && dark && *dark != now_dark)
            r.restyle.push_back(t);
        dark = now_dark;
        r.events.push_back(bench::time_us(flush));
        if (time_round_trips) {
            r.round_trips.push_back(bench::time_us([&] {
                const ScreenPoint p = window.capturer->get_cursor_position();
                window.capturer->grab_region_raw(p.x, p.y, window.radius);
            }));
        }
    }
    qApp->removeEventFilter(&counter);
    r.update_requests = counter.update_requests;
    r.magnifier_paints = counter.magnifier_paints;
    r.image_kept = window.magnifier->image.cacheKey() == image_key;
    return r;
}

void start_window(TavrinApp& window)
{
    window.timer->stop();  // the benchmark drives the ticks
    window.show();
    for (int i = 0; i < 50 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
}

void print_row(const char* name, const PathResult& r, int calls)
{
    const bench::Stats t = bench::summarize(r.tick);
    const bench::Stats e = bench::summarize(r.events);
    const auto per_call = [&](long n) { return static_cast<double>(n) / calls; };
    std::printf("| %s | %.1f us | %.1f us | %.2f | %.2f | %.2f | %.2f | %s | %.1f us |\n", name, t.median_us,
                t.p99_us, per_call(r.allocated.news), per_call(r.allocated.blocks), per_call(r.update_requests),
                per_call(r.magnifier_paints), r.image_kept ? "kept" : "new", e.median_us);
}

int run(int argc, char** argv, int calls)
{
    bench::Screen screen;
    if (!screen.connected()) {
        std::fprintf(stderr, "bench_update_capture: cannot connect to the X server\n");
        return 1;
    }
    screen.paint_pattern();

    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    bench::count_sizes_other_than(kGridBytes);

    PathResult x11_rest, x11_moving, memory_rest, memory_moving;
    {
        TavrinApp window(QStringLiteral("en"), std::make_shared<X11Win32Api>());
        start_window(window);
        if (!window.capturer->grab_region_raw(100, 100).bytes) {
            std::fprintf(stderr, "bench_update_capture: the capture failed\n");
            return 1;
        }
        screen.warp_pointer(700, 500);
        x11_rest = run_path(window, calls, false, true, [](int) {});
        x11_moving = run_path(window, calls, true, true,
                              [&](int i) { screen.warp_pointer(bench::walk_x(i), bench::walk_y(i)); });
        window.close();
    }
    {
        const auto memory = std::make_shared<bench::MemoryScreen>();
        TavrinApp window(QStringLiteral("en"), memory);
        start_window(window);
        memory->move_pointer(700, 500);
        memory_rest = run_path(window, calls, false, false, [](int) {});
        memory_moving = run_path(window, calls, true, false,
                                 [&](int i) { memory->move_pointer(bench::walk_x(i), bench::walk_y(i)); });
        window.close();
    }

    std::printf("bench_update_capture: %d calls of each; offscreen window; Xvfb %dx%dx24; %s\n\n", calls,
                bench::kScreenWidth, bench::kScreenHeight, bench::machine_line().c_str());
    std::printf("| update_capture | median | p99 | operator new | heap blocks | repaint requests | magnifier "
                "paints | magnifier image | posted events after (median) |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---|---:|\n");
    print_row("at rest, X11", x11_rest, calls);
    print_row("moving, X11", x11_moving, calls);
    print_row("at rest, screen in memory", memory_rest, calls);
    print_row("moving, screen in memory", memory_moving, calls);

    const bench::Stats rest_trips = bench::summarize(x11_rest.round_trips);
    const bench::Stats moving_trips = bench::summarize(x11_moving.round_trips);
    const bench::Stats x11_rest_tick = bench::summarize(x11_rest.tick);
    const bench::Stats x11_moving_tick = bench::summarize(x11_moving.tick);
    const bench::Stats own_rest = bench::summarize(memory_rest.tick);
    const bench::Stats own_moving = bench::summarize(memory_moving.tick);
    const bench::Stats restyle = bench::summarize(memory_moving.restyle);
    std::printf("\nPer call, counts are averages. operator new of another size than the %zu delivered bytes: "
                "at rest %ld (X11), %ld (memory)\n",
                kGridBytes, x11_rest.allocated.news_of_other_sizes, memory_rest.allocated.news_of_other_sizes);
    std::printf("\nThe tick's own work, beyond the two round trips (medians):\n");
    std::printf("- at rest: %.1f us over the screen in memory; X11 tick %.1f us - pointer and grab %.1f us = %.1f us\n",
                own_rest.median_us, x11_rest_tick.median_us, rest_trips.median_us,
                x11_rest_tick.median_us - rest_trips.median_us);
    std::printf("- moving: %.1f us over the screen in memory (p99 %.1f us; target below 50 us); X11 tick %.1f us - "
                "pointer and grab %.1f us = %.1f us\n",
                own_moving.median_us, own_moving.p99_us, x11_moving_tick.median_us, moving_trips.median_us,
                x11_moving_tick.median_us - moving_trips.median_us);
    std::printf("- moving ticks whose colour flipped darkness (both labels restyled): %zu of %d, median %.1f us "
                "(screen in memory)\n",
                memory_moving.restyle.size(), calls, restyle.median_us);
    std::printf("%s at the end\n", bench::machine_line().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int calls = 10000;
    if (argc > 1)
        calls = std::max(100, std::atoi(argv[1]));

    const bench::Xvfb xvfb;
    if (!xvfb.running()) {
        std::fprintf(stderr, "bench_update_capture: Xvfb did not start\n");
        return 1;
    }
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    unsetenv("WAYLAND_DISPLAY");
    int qt_argc = 1;
    return run(qt_argc, argv, calls);
}
