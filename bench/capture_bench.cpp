// The capture tick through the X11 layer against its floor and its Qt peer,
// on a virtual X server of its own:
//
//   bash scripts/build.sh --target bench_capture && build/bench/bench_capture [calls]
//
// Times, call by call, a bare X round trip (GetInputFocus and its reply);
// PixelCapturer::get_cursor_position(), grab_region_raw(x, y, 6) and a whole
// tick (the two, as the main window calls them) with the pointer at rest,
// moving steadily and jumping about; and what a Qt program would use
// instead, QCursor::pos() with QScreen::grabWindow(0, x - 6, y - 6, 13, 13)
// .toImage(). Each kind has a layer and connection of its own; the pointer
// is put in place before a call, untimed. The kinds take turns, one call of
// each per round, so that all see the same machine. Prints medians, 99th
// percentiles and their ratios; then, from a run of each kind alone, X
// requests and the CPU time of this process (all its threads) and of the X
// server per call; and heap allocations per call.
// Default: 10000 calls of each kind.

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <xcb/xcb.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "capture/pixel_capture.h"
#include "capture/x11_win32_api.h"
#include "x11_test_screen.h"

namespace {

constexpr int kRestX = 640;
constexpr int kRestY = 512;

// The X11 layer on a connection of its own, as the program has it.
struct Layer {
    xcb_connection_t* conn = nullptr;
    std::shared_ptr<X11Win32Api> api;
    std::unique_ptr<PixelCapturer> capturer;

    explicit Layer(xcb_connection_t* c)
        : conn(c), api(std::make_shared<X11Win32Api>(c, 0)), capturer(std::make_unique<PixelCapturer>(api))
    {
    }
    ~Layer()
    {
        capturer.reset();
        api.reset();
        xcb_disconnect(conn);
    }
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    void tick()
    {
        const ScreenPoint p = capturer->get_cursor_position();
        if (!capturer->grab_region_raw(p.x, p.y, 6).bytes)
            std::abort();
    }
};

// Far from the last one every time: nothing to go by.
int jump_x(int i) { return 50 + (i * 389) % (bench::kScreenWidth - 100); }
int jump_y(int i) { return 50 + (i * 263) % (bench::kScreenHeight - 100); }

struct Kind {
    const char* name;
    xcb_connection_t* conn;  // whose requests a call makes
    std::function<void(int)> call;
    // Where the pointer is put before call k, untimed; none: left where it is.
    std::function<void(int)> place{};
    std::vector<double> samples{};
    bench::Allocations allocated{};
    double requests = 0;
    double client_cpu_us = 0;  // per call, this process, all threads
    double server_cpu_us = 0;  // per call, the X server
};

int run(int argc, char** argv, int calls, pid_t server)
{
    X11TestScreen screen;
    if (!screen.connected()) {
        std::fprintf(stderr, "bench_capture: cannot connect to the X server\n");
        return 1;
    }
    screen.paint_root(&X11TestScreen::pattern);
    screen.warp_pointer(kRestX, kRestY);

    QGuiApplication app(argc, argv);
    QScreen* qt_screen = QGuiApplication::primaryScreen();
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!qt_screen || !x11) {
        std::fprintf(stderr, "bench_capture: Qt is not on the X server\n");
        return 1;
    }

    // Each kind of call on a layer and connection of its own, so that none
    // sees the calls of another.
    std::vector<std::unique_ptr<Layer>> layers;
    for (int i = 0; i < 6; ++i) {
        xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(conn)) {
            std::fprintf(stderr, "bench_capture: cannot connect to the X server\n");
            xcb_disconnect(conn);
            return 1;
        }
        layers.push_back(std::make_unique<Layer>(conn));
        if (!layers.back()->capturer->grab_region_raw(100, 100).bytes) {
            std::fprintf(stderr, "bench_capture: the capture failed\n");
            return 1;
        }
    }
    Layer& trip = *layers[0];
    Layer& pointer = *layers[1];
    Layer& grab = *layers[2];
    Layer& at_rest = *layers[3];
    Layer& moving = *layers[4];
    Layer& jumping = *layers[5];

    const auto rest = [&](int) { screen.warp_pointer(kRestX, kRestY); };
    std::vector<Kind> kinds;
    kinds.push_back({"bare X round trip (GetInputFocus)", trip.conn, [&](int) { bench::round_trip(trip.conn); }});
    kinds.push_back({"get_cursor_position()", pointer.conn, [&](int) { pointer.capturer->get_cursor_position(); }});
    kinds.push_back({"grab_region_raw(x, y, 6)", grab.conn, [&](int k) {
                         grab.capturer->grab_region_raw(bench::walk_x(k), bench::walk_y(k), 6);
                     }});
    kinds.push_back({"tick, pointer at rest", at_rest.conn, [&](int) { at_rest.tick(); }, rest});
    kinds.push_back({"tick, pointer moving (5, 3 px a call)", moving.conn, [&](int) { moving.tick(); },
                     [&](int k) { screen.warp_pointer(bench::walk_x(k), bench::walk_y(k)); }});
    kinds.push_back({"tick, pointer jumping (a new place each call)", jumping.conn, [&](int) { jumping.tick(); },
                     [&](int k) { screen.warp_pointer(jump_x(k), jump_y(k)); }});
    kinds.push_back({"Qt: QCursor::pos() + grabWindow().toImage()", x11->connection(),
                     [&](int) {
                         const QPoint p = QCursor::pos();
                         const QImage image = qt_screen->grabWindow(0, p.x() - 6, p.y() - 6, 13, 13).toImage();
                         if (image.width() != 13)
                             std::abort();
                     },
                     rest});
    enum { kTrip, kPointer, kGrab, kAtRest, kMoving, kJumping, kQt };
    const int n = static_cast<int>(kinds.size());
    const auto place = [](Kind& kind, int k) {
        if (kind.place)
            kind.place(k);
    };

    for (int k = 0; k < 1000; ++k)  // warm-up
        for (Kind& kind : kinds) {
            place(kind, k);
            kind.call(k);
        }

    bench::count_sizes_other_than(bench::kGridBytes);
    for (Kind& kind : kinds)
        kind.samples.reserve(static_cast<std::size_t>(calls));
    for (int k = 0; k < calls; ++k) {
        for (int turn = 0; turn < n; ++turn) {
            Kind& kind = kinds[static_cast<std::size_t>((k + turn) % n)];
            place(kind, k);
            const bench::Allocations before = bench::allocations();
            kind.samples.push_back(bench::time_us([&] { kind.call(k); }));
            kind.allocated += bench::allocations() - before;
        }
    }

    // Requests per call, from the sequence numbers of the connection
    // used, and the CPU time of both ends, a kind at a time; what placing
    // the pointer costs is taken out.
    constexpr int kCounted = 2000;
    const pid_t self = getpid();
    for (Kind& kind : kinds) {
        double placing_client = 0;
        double placing_server = 0;
        if (kind.place) {
            const double client0 = bench::process_cpu_us(self);
            const double server0 = bench::process_cpu_us(server);
            for (int i = 0; i < kCounted; ++i)
                kind.place(i);
            placing_client = bench::process_cpu_us(self) - client0;
            placing_server = bench::process_cpu_us(server) - server0;
        }
        const unsigned int before = bench::next_sequence(kind.conn);
        const double client0 = bench::process_cpu_us(self);
        const double server0 = bench::process_cpu_us(server);
        for (int i = 0; i < kCounted; ++i) {
            place(kind, i);
            kind.call(i);
        }
        const double client1 = bench::process_cpu_us(self);
        const double server1 = bench::process_cpu_us(server);
        const unsigned int after = bench::next_sequence(kind.conn);
        kind.requests = static_cast<double>(after - before - 1) / kCounted;
        kind.client_cpu_us = (client1 - client0 - placing_client) / kCounted;
        kind.server_cpu_us = (server1 - server0 - placing_server) / kCounted;
    }

    std::vector<bench::Stats> s;
    for (const Kind& kind : kinds)
        s.push_back(bench::summarize(kind.samples));
    const auto per_call = [&](long count) { return static_cast<double>(count) / calls; };

    std::printf("bench_capture: %d calls of each kind, in turns; Xvfb %dx%dx24; %s\n\n", calls, bench::kScreenWidth,
                bench::kScreenHeight, bench::machine_line().c_str());
    std::printf("| call | median | p99 | median / round trip | X requests | CPU, this process | CPU, X server "
                "| operator new | heap blocks |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (int i = 0; i < n; ++i) {
        const Kind& kind = kinds[static_cast<std::size_t>(i)];
        std::printf("| %s | %.1f us | %.1f us | %.2f | %.2f | %.1f us | %.1f us | %.2f | %.2f |\n", kind.name,
                    s[i].median_us, s[i].p99_us, s[i].median_us / s[kTrip].median_us, kind.requests,
                    kind.client_cpu_us, kind.server_cpu_us, per_call(kind.allocated.news),
                    per_call(kind.allocated.blocks));
    }
    const auto ratio = [&](int a, int b) { return s[a].median_us / s[b].median_us; };
    std::printf("\nRatios (medians):\n");
    std::printf("- grab_region_raw / round trip: %.2f (target at most 1.2)\n", ratio(kGrab, kTrip));
    std::printf("- tick / round trip: %.2f at rest, %.2f moving, %.2f jumping (target at most 2.2)\n",
                ratio(kAtRest, kTrip), ratio(kMoving, kTrip), ratio(kJumping, kTrip));
    std::printf("- Qt route / tick: %.2f at rest, %.2f moving, %.2f jumping (target at least 2.5)\n",
                ratio(kQt, kAtRest), ratio(kQt, kMoving), ratio(kQt, kJumping));
    long other_sizes = 0;
    for (int i : {kGrab, kAtRest, kMoving, kJumping})
        other_sizes += kinds[static_cast<std::size_t>(i)].allocated.news_of_other_sizes;
    std::printf("\noperator new in the grabs and ticks not of the %zu delivered bytes: %ld\n", bench::kGridBytes,
                other_sizes);
    std::size_t dcs = 0;
    std::size_t bitmaps = 0;
    for (const auto& layer : layers) {
        dcs += layer->api->live_memory_dcs();
        bitmaps += layer->api->live_bitmaps();
    }
    std::printf("memory DCs and bitmaps alive, over the %zu layers: %zu, %zu\n", layers.size(), dcs, bitmaps);
    std::printf("%s at the end\n", bench::machine_line().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const int calls = bench::calls_from_args(argc, argv);
    return bench::with_own_xvfb("bench_capture", "xcb", [&](pid_t server) {
        int qt_argc = 1;
        return run(qt_argc, argv, calls, server);
    });
}
