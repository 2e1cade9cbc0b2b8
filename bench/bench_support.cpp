#include "bench_support.h"

#include <fcntl.h>
#include <sched.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace bench {

Xvfb::Xvfb()
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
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
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    _pid = pid;
    pollfd ready{fds[0], POLLIN, 0};
    char buf[32] = {};
    if (poll(&ready, 1, 20000) == 1) {
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);
        if (n > 0)
            _display = ":" + std::string(buf, static_cast<std::size_t>(n - (buf[n - 1] == '\n' ? 1 : 0)));
    }
    close(fds[0]);
}

Xvfb::~Xvfb()
{
    if (_pid <= 0)
        return;
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
}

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
    const RuntimeDir runtime_dir;
    const Xvfb xvfb;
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
int walk_y(int i) { return 50 + (i * 3) % (kScreenHeight - 100); }

void round_trip(xcb_connection_t* conn)
{
    std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
}

unsigned int next_sequence(xcb_connection_t* conn)
{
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
