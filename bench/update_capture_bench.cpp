// TavrinApp::update_capture itself, offscreen windows, on a virtual X
// server of its own:
//
//   bash scripts/build.sh --target bench_update_capture && build/bench/bench_update_capture [calls]
//
// Two paths, call by call: the pointer at rest over an unchanging screen
// (the identical-frame path) and the pointer moving over changing pixels
// (the full path: magnifier image, repaint request, value refresh). Two
// windows take turns on each: one whose capturer reads the X server through
// the X11 layer, one whose capturer reads a screen held in memory (no
// request at all). The tick's own work is its time less the time spent in
// the pointer query and the screen copy of the layer, call by call. After
// each call the posted events (the repaint a request brings) are handled,
// timed apart, as the event loop would. Prints medians, 99th percentiles,
// heap allocations and repaint requests per call. Default: 10000 calls of
// each.

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <time.h>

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
#include "timed_screen.h"
#include "widgets/magnifier_widget.h"
#include "x11_test_screen.h"

namespace {


double thread_cpu_us()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Counts the repaint requests of one window and its magnifier's paints, as
// the event loop delivers them.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(TavrinApp& window) : _window(window) {}

    long update_requests = 0;
    long magnifier_paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest && (watched == &_window || watched == _window.windowHandle()))
            ++update_requests;
        else if (event->type() == QEvent::Paint && watched == _window.magnifier)
            ++magnifier_paints;
        return false;
    }

private:
    TavrinApp& _window;
};

struct Subject {
    const char* screen_name;
    std::shared_ptr<bench::TimedScreen> screen;
    std::unique_ptr<TavrinApp> window;
};

struct PathResult {
    std::vector<double> tick;      // update_capture
    std::vector<double> requests;  // of it, in the pointer query and the screen copy
    std::vector<double> own;       // the rest
    std::vector<double> cpu;       // thread CPU time of the call
    std::vector<double> events;    // posted events handled after the call
    std::vector<double> flip_own;  // own work of ticks whose colour flipped darkness
    bench::Allocations allocated;
    long update_requests = 0;
    long magnifier_paints = 0;
    bool image_kept = false;
};

// The posted events after a tick: after a moving one, the window's repaint.
// Its own function, so that callgrind can count it alone
// (bench/repaint_instructions.sh).
[[gnu::noinline]] void repaint_posted()
{
    QCoreApplication::sendPostedEvents();
}

bool is_dark_at(int x, int y)
{
    const Rgb c = X11TestScreen::pattern(x, y);
    return ColorModel::from_rgb(c.r, c.g, c.b).is_dark();
}

// Runs `calls` ticks of every subject in turns; `place(i)` puts the pointer
// where call i finds it.
template <typename Place>
std::vector<PathResult> run_path(std::vector<Subject>& subjects, int calls, int first, int step, Place&& place)
{
    const auto flush = [] { repaint_posted(); };
    const auto position = [&](int i) { return first + i * step; };
    for (int i = 0; i < 200; ++i) {  // warm-up, on positions of their own
        place(position(calls + i));
        for (Subject& s : subjects) {
            s.window->update_capture();
            flush();
        }
    }

    std::vector<PathResult> results(subjects.size());
    std::vector<std::unique_ptr<PaintCounter>> counters;
    std::vector<qint64> image_keys;
    for (Subject& s : subjects) {
        counters.push_back(std::make_unique<PaintCounter>(*s.window));
        qApp->installEventFilter(counters.back().get());
        image_keys.push_back(s.window->magnifier->image.cacheKey());
    }
    std::optional<bool> dark;
    const std::size_t n = subjects.size();
    for (int i = 0; i < calls; ++i) {
        const int at = position(i);
        place(at);
        const bool now_dark = is_dark_at(bench::walk_x(at), bench::walk_y(at));
        const bool flipped = dark && *dark != now_dark;
        dark = now_dark;
        for (std::size_t turn = 0; turn < n; ++turn) {
            const std::size_t k = (static_cast<std::size_t>(i) + turn) % n;
            Subject& s = subjects[k];
            PathResult& r = results[k];
            s.screen->take_request_us();
            const bench::Allocations before = bench::allocations();
            const double cpu0 = thread_cpu_us();
            const double t = bench::time_us([&] { s.window->update_capture(); });
            const double cpu1 = thread_cpu_us();
            r.allocated += bench::allocations() - before;
            const double requests = s.screen->take_request_us();
            r.tick.push_back(t);
            r.requests.push_back(requests);
            r.own.push_back(t - requests);
            r.cpu.push_back(cpu1 - cpu0);
            if (flipped)
                r.flip_own.push_back(t - requests);
            r.events.push_back(bench::time_us(flush));
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        qApp->removeEventFilter(counters[k].get());
        results[k].update_requests = counters[k]->update_requests;
        results[k].magnifier_paints = counters[k]->magnifier_paints;
        results[k].image_kept = subjects[k].window->magnifier->image.cacheKey() == image_keys[k];
    }
    return results;
}

std::unique_ptr<TavrinApp> start_window(std::shared_ptr<Win32Api> screen)
{
    auto window = std::make_unique<TavrinApp>(QStringLiteral("en"), std::move(screen));
    window->timer->stop();  // the benchmark drives the ticks
    window->show();
    for (int i = 0; i < 50 && !(window->windowHandle() && window->windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
    return window;
}

int run(int argc, char** argv, int calls)
{
    X11TestScreen x_screen;
    if (!x_screen.connected()) {
        std::fprintf(stderr, "bench_update_capture: cannot connect to the X server\n");
        return 1;
    }
    x_screen.paint_root(&X11TestScreen::pattern);

    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    bench::count_sizes_other_than(bench::kGridBytes);

    const auto memory = std::make_shared<bench::MemoryScreen>();
    std::vector<Subject> subjects;
    subjects.push_back({"X11", std::make_shared<bench::TimedScreen>(std::make_shared<X11Win32Api>()), nullptr});
    subjects.push_back({"screen in memory", std::make_shared<bench::TimedScreen>(memory), nullptr});
    for (Subject& s : subjects)
        s.window = start_window(s.screen);
    if (!subjects[0].window->capturer->grab_region_raw(100, 100).bytes) {
        std::fprintf(stderr, "bench_update_capture: the capture failed\n");
        return 1;
    }

    const auto place = [&](int i) {
        x_screen.warp_pointer(bench::walk_x(i), bench::walk_y(i));
        memory->move_pointer(bench::walk_x(i), bench::walk_y(i));
    };
    const std::vector<PathResult> rest = run_path(subjects, calls, 700, 0, place);
    const std::vector<PathResult> moving = run_path(subjects, calls, 0, 1, place);

    std::printf("bench_update_capture: %d calls of each, the two windows in turns; offscreen windows; "
                "Xvfb %dx%dx24; %s\n\n",
                calls, bench::kScreenWidth, bench::kScreenHeight, bench::machine_line().c_str());
    std::printf("| update_capture | median | p99 | in pointer query and copy (median) | own work median | "
                "own work p99 | thread CPU (median) | repaint after, median | repaint after, p99 |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    const auto timing_row = [&](const char* path, const Subject& s, const PathResult& r) {
        const bench::Stats t = bench::summarize(r.tick);
        const bench::Stats q = bench::summarize(r.requests);
        const bench::Stats o = bench::summarize(r.own);
        const bench::Stats c = bench::summarize(r.cpu);
        const bench::Stats e = bench::summarize(r.events);
        std::printf("| %s, %s | %.1f us | %.1f us | %.1f us | %.1f us | %.1f us | %.1f us | %.1f us | %.1f us |\n",
                    path, s.screen_name, t.median_us, t.p99_us, q.median_us, o.median_us, o.p99_us, c.median_us,
                    e.median_us, e.p99_us);
    };
    for (std::size_t k = 0; k < subjects.size(); ++k)
        timing_row("at rest", subjects[k], rest[k]);
    for (std::size_t k = 0; k < subjects.size(); ++k)
        timing_row("moving", subjects[k], moving[k]);

    std::printf("\n| update_capture, per call | operator new | of another size than the %zu bytes | heap blocks "
                "| repaint requests | magnifier paints | magnifier image | posted events after (median) |\n",
                bench::kGridBytes);
    std::printf("|---|---:|---:|---:|---:|---:|---|---:|\n");
    const auto count_row = [&](const char* path, const Subject& s, const PathResult& r) {
        const auto per_call = [&](long count) { return static_cast<double>(count) / calls; };
        std::printf("| %s, %s | %.2f | %.2f | %.2f | %.2f | %.2f | %s | %.1f us |\n", path, s.screen_name,
                    per_call(r.allocated.news), per_call(r.allocated.news_of_other_sizes),
                    per_call(r.allocated.blocks), per_call(r.update_requests), per_call(r.magnifier_paints),
                    r.image_kept ? "unchanged" : "replaced", bench::summarize(r.events).median_us);
    };
    for (std::size_t k = 0; k < subjects.size(); ++k)
        count_row("at rest", subjects[k], rest[k]);
    for (std::size_t k = 0; k < subjects.size(); ++k)
        count_row("moving", subjects[k], moving[k]);

    std::printf("\nOwn work while moving, median (target below 50 us): %.1f us through X11, %.1f us over the "
                "screen in memory.\n",
                bench::summarize(moving[0].own).median_us, bench::summarize(moving[1].own).median_us);
    std::printf("Moving ticks whose colour flipped darkness (both labels restyled): %zu of %d; their own work, "
                "median: %.1f us (X11), %.1f us (memory).\n",
                moving[0].flip_own.size(), calls, bench::summarize(moving[0].flip_own).median_us,
                bench::summarize(moving[1].flip_own).median_us);
    std::printf("%s at the end\n", bench::machine_line().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const int calls = bench::calls_from_args(argc, argv);
    return bench::with_own_xvfb("bench_update_capture", "offscreen", [&](pid_t) {
        int qt_argc = 1;
        return run(qt_argc, argv, calls);
    });
}
