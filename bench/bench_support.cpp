/*
 * Starts a private X server for the length of one benchmark body and turns raw readings into
 * figures to print. with_own_xvfb sets the environment before it runs the body, so the toolkit and
 * X connections must be started inside the body to reach that server.
 */
#include "bench_support.h"

#include <sched.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "own_xvfb.h"

namespace bench {

RuntimeDir::RuntimeDir()
{
    if (std::getenv("XDG_RUNTIME_DIR"))
        return;
    char path[] = "/tmp/tavrin-bench-XXXXXX";
    if (!mkdtemp(path))
        return;
    _made = path;
    setenv("XDG_RUNTIME_DIR", path, 1);
}

RuntimeDir::~RuntimeDir()
{
    if (!_made.empty())
        rmdir(_made.c_str());
}

int calls_from_args(int argc, char** argv)
{
    return argc > 1 ? std::max(100, std::atoi(argv[1])) : 10000;
}

int with_own_xvfb(const char* name, const char* platform, const std::function<int(pid_t server)>& body)
{
    // Declared before the server, so it is destroyed after it.
    const RuntimeDir runtime_dir;
    const OwnXvfb xvfb(kScreenWidth, kScreenHeight);
    if (!xvfb.running()) {
        std::fprintf(stderr, "%s: Xvfb did not start\n", name);
        return 1;
    }
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", platform, 1);
    unsetenv("WAYLAND_DISPLAY");
    return body(xvfb.pid());
}

// Five pixels right and three down per call, as a hand moves a mouse.
int walk_x(int i) { return 50 + (i * 5) % (kScreenWidth - 100); }
// x repeats after 1180 / 5 = 236 calls and y after 924 / 3 = 308; the margin of 50 keeps a grab of
// radius 6 on the screen.
int walk_y(int i) { return 50 + (i * 3) % (kScreenHeight - 100); }

void round_trip(xcb_connection_t* conn)
{
    std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
}

unsigned int next_sequence(xcb_connection_t* conn)
{
    // The cookie holds the number at once, without waiting for the server. Two calls differ by the
    // requests made between them plus one.
    const unsigned int sequence = xcb_get_input_focus(conn).sequence;
    xcb_discard_reply(conn, sequence);
    return sequence;
}

double process_cpu_us(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total_ns = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            // The first field is nanoseconds on the CPU; a thread that ended since the listing
            // adds nothing.
            std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
            double on_cpu_ns = 0;
            if (in >> on_cpu_ns)
                total_ns += on_cpu_ns;
        }
        closedir(dir);
    }
    return total_ns / 1e3;
}

Stats summarize(std::vector<double> samples)
{
    if (samples.empty())
        return {};
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) {
        // Nearest rank: with 100 samples, 0.99 * 99 + 0.5 = 98.51 picks index 98, and the median
        // is index 50.
        return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1) + 0.5)];
    };
    return {at(0.5), at(0.99)};
}

std::string machine_line()
{
    std::string load;
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    if (in >> a >> b >> c)
        load = a + " " + b + " " + c;
    // The cores this process may run on, as nproc counts them.
    cpu_set_t set;
    CPU_ZERO(&set);
    const int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    return std::to_string(cores) + " cores, load average " + load;
}

}  // namespace bench
