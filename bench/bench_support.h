#pragma once

// What the capture benchmarks share: a virtual X server of their own,
// per-call timing with medians and 99th percentiles, and a count of heap
// allocations (alloc_counter.cpp). Known pixels and the pointer are
// X11TestScreen's.

#include <xcb/xcb.h>

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bench {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// The bytes a grab of radius 6 delivers: 13 x 13 pixels of four bytes.
constexpr std::size_t kGridBytes = 13 * 13 * 4;

// A private XDG_RUNTIME_DIR for the toolkit where none is set, removed
// when this goes.
class RuntimeDir {
public:
    RuntimeDir();
    ~RuntimeDir();
    RuntimeDir(const RuntimeDir&) = delete;
    RuntimeDir& operator=(const RuntimeDir&) = delete;

private:
    std::string _made;
};

// The calls of each kind asked for on the command line: 10000 unless told,
// at least 100.
int calls_from_args(int argc, char** argv);

// Runs `body` with its own Xvfb in $DISPLAY and the toolkit on `platform`
// ("xcb" or "offscreen"), passing the server's process id; 1 if the server
// does not start.
int with_own_xvfb(const char* name, const char* platform, const std::function<int(pid_t server)>& body);

// A walk over the screen that never stands still: position i of n.
int walk_x(int i);
int walk_y(int i);

// One request and its reply: the floor of anything that asks the server.
void round_trip(xcb_connection_t* conn);
// The sequence number of the next request (sends one, drops its reply).
unsigned int next_sequence(xcb_connection_t* conn);

struct Stats {
    double median_us = 0;
    double p99_us = 0;
};
Stats summarize(std::vector<double> samples_us);

// CPU time of a process, all its threads, in microseconds (scheduler
// statistics: nanosecond resolution, unlike /proc/<pid>/stat).
double process_cpu_us(pid_t pid);

template <typename F>
double time_us(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count();
}

// Heap allocations of the calling thread since it started: through operator new, of them those
// not of the size given to count_sizes_other_than, and heap blocks of any
// kind (malloc, calloc, realloc; operator new's included).
struct Allocations {
    long news = 0;
    long news_of_other_sizes = 0;
    long blocks = 0;

    friend Allocations operator-(const Allocations& a, const Allocations& b)
    {
        return {a.news - b.news, a.news_of_other_sizes - b.news_of_other_sizes, a.blocks - b.blocks};
    }
    Allocations& operator+=(const Allocations& o)
    {
        news += o.news;
        news_of_other_sizes += o.news_of_other_sizes;
        blocks += o.blocks;
        return *this;
    }
};
Allocations allocations();
void count_sizes_other_than(std::size_t size);

// "15 cores, load average 1.23 0.98 0.87"
std::string machine_line();

}  // namespace bench
