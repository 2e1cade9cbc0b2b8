// Counts heap allocations, for the benchmarks that show what a call
// allocates: those made through operator new (with how many were not of the
// size expected), and every heap block any library asks malloc for, the
// toolkit's strings and xcb's reply buffers included. Counted per thread,
// so that the toolkit's own threads do not count for the calls timed.
// Compiled into each such benchmark.
#include "bench_support.h"

#include <atomic>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
}

namespace {
thread_local long g_news = 0;
thread_local long g_other_sizes = 0;
thread_local long g_blocks = 0;
std::atomic<std::size_t> g_expected_size{0};
}  // namespace

extern "C" {
void* malloc(std::size_t size)
{
    ++g_blocks;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size)
{
    ++g_blocks;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size)
{
    ++g_blocks;
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
}

void* operator new(std::size_t size)
{
    ++g_news;
    if (size != g_expected_size.load(std::memory_order_relaxed))
        ++g_other_sizes;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace bench {

Allocations allocations()
{
    return {g_news, g_other_sizes, g_blocks};
}

void count_sizes_other_than(std::size_t size) { g_expected_size.store(size, std::memory_order_relaxed); }

}  // namespace bench
