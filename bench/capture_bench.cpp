// Capture benchmark: one grab_region_raw(x, y, 6) through the X11 layer
// against a local X server, beside a bare X round trip (GetInputFocus and its
// reply) on the same connection and Qt's QScreen::grabWindow(0, x, y, 13, 13).
//
//   bash scripts/build.sh --target bench_capture && build/bench/bench_capture [calls]
//
// It starts an Xvfb of its own on a free display (-displayfd, -noreset),
// stops it by its process id, and prints medians, 99th percentiles, ratios,
// X requests per call and heap allocations per grab. Default: 10000 calls of
// each kind, taken in turns so that all three see the same machine.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "capture/pixel_capture.h"
#include "capture/x11_win32_api.h"

// Counts heap allocations made through operator new.
namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

struct Xvfb {
    pid_t pid = -1;
    std::string display;
};

// Starts Xvfb on a display it picks itself and reads the number back.
Xvfb start_xvfb()
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int null_fd = open("/dev/null", O_WRONLY);
        dup2(null_fd, STDOUT_FILENO);
        dup2(null_fd, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp", "-screen", "0",
               screen.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    Xvfb xvfb;
    xvfb.pid = pid;
    pollfd ready{fds[0], POLLIN, 0};
    char buf[32] = {};
    if (poll(&ready, 1, 20000) == 1) {
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);
        if (n > 0)
            xvfb.display = ":" + std::string(buf, static_cast<std::size_t>(n - (buf[n - 1] == '\n' ? 1 : 0)));
    }
    close(fds[0]);
    return xvfb;
}

void stop_xvfb(const Xvfb& xvfb)
{
    if (xvfb.pid <= 0)
        return;
    kill(xvfb.pid, SIGTERM);
    waitpid(xvfb.pid, nullptr, 0);
}

struct Stats {
    double median_us = 0;
    double p99_us = 0;
};

Stats stats(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) { return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))]; };
    return {at(0.5), at(0.99)};
}

template <typename F>
double time_us(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count();
}

void round_trip(xcb_connection_t* conn)
{
    std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
}

unsigned int mark(xcb_connection_t* conn)
{
    const unsigned int sequence = xcb_get_input_focus(conn).sequence;
    xcb_discard_reply(conn, sequence);
    return sequence;
}

int point_x(int i) { return 50 + (i * 37) % (kScreenWidth - 100); }
int point_y(int i) { return 50 + (i * 23) % (kScreenHeight - 100); }

int run(int argc, char** argv, int calls)
{
    int screen_number = 0;
    xcb_connection_t* conn = xcb_connect(nullptr, &screen_number);
    if (xcb_connection_has_error(conn)) {
        std::fprintf(stderr, "bench_capture: cannot connect to the X server\n");
        xcb_disconnect(conn);
        return 1;
    }
    QGuiApplication app(argc, argv);
    QScreen* qt_screen = QGuiApplication::primaryScreen();

    int result = 0;
    {
        const auto api = std::make_shared<X11Win32Api>(conn, screen_number);
        PixelCapturer capturer(api);
        if (!capturer.grab_region_raw(100, 100).bytes) {
            std::fprintf(stderr, "bench_capture: the capture failed\n");
            result = 1;
        }

        for (int i = 0; i < 1000 && result == 0; ++i) {  // warm-up
            round_trip(conn);
            capturer.grab_region_raw(point_x(i), point_y(i), 6);
            qt_screen->grabWindow(0, point_x(i), point_y(i), 13, 13);
        }

        std::vector<double> trip, grab, qt;
        trip.reserve(static_cast<std::size_t>(calls));
        grab.reserve(static_cast<std::size_t>(calls));
        qt.reserve(static_cast<std::size_t>(calls));
        // One of each per round, in turns, so that all three see the same load.
        for (int k = 0; k < calls && result == 0; ++k) {
            for (int turn = 0; turn < 3; ++turn) {
                switch ((k + turn) % 3) {
                case 0:
                    trip.push_back(time_us([&] { round_trip(conn); }));
                    break;
                case 1:
                    grab.push_back(time_us([&] { capturer.grab_region_raw(point_x(k), point_y(k), 6); }));
                    break;
                default:
                    qt.push_back(time_us([&] { qt_screen->grabWindow(0, point_x(k), point_y(k), 13, 13); }));
                    break;
                }
            }
        }

        // Requests and allocations of a steady stream, counted apart from the timing.
        constexpr int kCounted = 1000;
        const unsigned int before = mark(conn);
        const long allocations_before = g_allocations.load();
        for (int i = 0; i < kCounted; ++i)
            capturer.grab_region_raw(point_x(i), point_y(i), 6);
        const long allocations = g_allocations.load() - allocations_before;
        const unsigned int after_grabs = mark(conn);
        for (int i = 0; i < kCounted; ++i)
            capturer.get_cursor_position();
        const unsigned int after_pointer = mark(conn);

        const Stats t = stats(trip);
        const Stats g = stats(grab);
        const Stats q = stats(qt);
        std::printf("bench_capture: %d calls of each, Xvfb %dx%dx24\n", calls, kScreenWidth, kScreenHeight);
        std::printf("  %-34s %10s %10s\n", "", "median", "p99");
        std::printf("  %-34s %8.1f us %8.1f us\n", "bare X round trip (GetInputFocus)", t.median_us, t.p99_us);
        std::printf("  %-34s %8.1f us %8.1f us\n", "grab_region_raw(x, y, 6)", g.median_us, g.p99_us);
        std::printf("  %-34s %8.1f us %8.1f us\n", "QScreen::grabWindow(0, x, y, 13, 13)", q.median_us, q.p99_us);
        std::printf("  grab / round trip (median): %.2f   (p99: %.2f)\n", g.median_us / t.median_us,
                    g.p99_us / t.p99_us);
        std::printf("  grabWindow / grab (median): %.2f\n", q.median_us / g.median_us);
        std::printf("  X requests per grab: %.2f, per pointer query: %.2f\n",
                    static_cast<double>(after_grabs - before - 1) / kCounted,
                    static_cast<double>(after_pointer - after_grabs - 1) / kCounted);
        std::printf("  heap allocations per grab (operator new): %.2f\n", static_cast<double>(allocations) / kCounted);
        std::printf("  memory DCs and bitmaps alive: %zu, %zu\n", api->live_memory_dcs(), api->live_bitmaps());
    }
    xcb_disconnect(conn);
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    int calls = 10000;
    if (argc > 1)
        calls = std::max(100, std::atoi(argv[1]));

    const Xvfb xvfb = start_xvfb();
    if (xvfb.display.empty()) {
        std::fprintf(stderr, "bench_capture: Xvfb did not start\n");
        stop_xvfb(xvfb);
        return 1;
    }
    setenv("DISPLAY", xvfb.display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");

    const int rc = run(argc > 1 ? 1 : argc, argv, calls);
    stop_xvfb(xvfb);
    return rc;
}
