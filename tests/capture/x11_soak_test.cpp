// A long run of the capture loop through the X11 layer, the way the window
// drives it: pointer query then grid capture, with the pointer moving over
// the whole root and the radius switching every block of calls. Open file
// descriptors, the X server's clients and their resources, the layer's own
// objects and resident memory must end where they were.
#include <gtest/gtest.h>

#include <xcb/res.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

#include "capture/pixel_capture.h"
#include "capture/x11_win32_api.h"
#include "x11_grid_check.h"
#include "x11_test_screen.h"

#if defined(__SANITIZE_ADDRESS__)
#define TAVRIN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRIN_ASAN 1
#endif
#endif

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kCalls = 200000;
constexpr int kBlock = 10000;

int open_fds()
{
    int n = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (const dirent* entry = readdir(dir))
            n += entry->d_name[0] != '.';
        closedir(dir);
        --n;  // the directory being read
    }
    return n;
}

long resident_kib()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The X server's view: its clients, and what one of them holds.
std::set<std::uint32_t> x_clients(xcb_connection_t* conn)
{
    std::set<std::uint32_t> bases;
    if (auto* reply = xcb_res_query_clients_reply(conn, xcb_res_query_clients(conn), nullptr)) {
        for (auto it = xcb_res_query_clients_clients_iterator(reply); it.rem; xcb_res_client_next(&it))
            bases.insert(it.data->resource_base);
        std::free(reply);
    }
    return bases;
}

struct XResources {
    std::uint64_t count = 0;
    std::uint64_t pixmap_bytes = 0;
};

XResources x_resources_of(xcb_connection_t* conn, std::uint32_t client_base)
{
    XResources r;
    if (auto* reply =
            xcb_res_query_client_resources_reply(conn, xcb_res_query_client_resources(conn, client_base), nullptr)) {
        for (auto it = xcb_res_query_client_resources_types_iterator(reply); it.rem; xcb_res_type_next(&it))
            r.count += it.data->count;
        std::free(reply);
    }
    if (auto* reply = xcb_res_query_client_pixmap_bytes_reply(
            conn, xcb_res_query_client_pixmap_bytes(conn, client_base), nullptr)) {
        r.pixmap_bytes = (std::uint64_t{reply->bytes_overflow} << 32) | reply->bytes;
        std::free(reply);
    }
    return r;
}

struct Counts {
    int fds = 0;
    std::size_t x_clients = 0;
    XResources x_resources;
    std::size_t memory_dcs = 0;
    std::size_t bitmaps = 0;
    int screen_dcs = 0;
    long rss_kib = 0;
};

TEST(X11Soak, TwoHundredThousandCapturesLeaveNothingBehind)
{
    X11TestScreen screen;
    ASSERT_TRUE(screen.connected()) << "no X server in DISPLAY";
    ASSERT_EQ(screen.width(), kWidth);
    ASSERT_EQ(screen.height(), kHeight);
    screen.paint_root(&X11TestScreen::pattern);

    // The layer's own connection is the client that appears with it.
    const std::set<std::uint32_t> before_layer = x_clients(screen.connection());
    auto api = std::make_shared<X11Win32Api>();
    std::set<std::uint32_t> layer_clients;
    for (std::uint32_t base : x_clients(screen.connection()))
        if (!before_layer.count(base))
            layer_clients.insert(base);
    ASSERT_EQ(layer_clients.size(), 1u) << "the layer opens one connection of its own";
    const std::uint32_t layer_client = *layer_clients.begin();

    PixelCapturer capturer(api);
    const auto measure = [&] {
        return Counts{open_fds(),
                      x_clients(screen.connection()).size(),
                      x_resources_of(screen.connection(), layer_client),
                      api->live_memory_dcs(),
                      api->live_bitmaps(),
                      api->open_screen_dcs(),
                      resident_kib()};
    };

    const Counts start = measure();
    Counts warm;
    int wrong_position = 0;
    int wrong_grid = 0;
    for (int call = 0; call < kCalls; ++call) {
        const int radius = (call / kBlock) % 2 == 0 ? 6 : 3;
        // Strides prime to the sides: every column and row, edges included.
        const int x = static_cast<int>((call * 7LL) % kWidth);
        const int y = static_cast<int>((call * 3LL + call / kWidth) % kHeight);
        // Most moves are not waited for, as a hand moves on between ticks;
        // every hundredth is, and must be read back exactly.
        const bool wait = call % 100 == 0;
        screen.warp_pointer(x, y, wait);

        const ScreenPoint pos = capturer.get_cursor_position();
        wrong_position += wait && pos != ScreenPoint{x, y};
        const GridCapture grid = capturer.grab_region_raw(pos.x, pos.y, radius);
        const std::size_t side = static_cast<std::size_t>(2 * radius + 1);
        wrong_grid += !grid.bytes || grid.bytes->size() != side * side * 4 ||
                      grid.center != X11TestScreen::pattern(pos.x, pos.y);
        if (call % 9973 == 0) {
            SCOPED_TRACE(call);
            expect_grid_shows_root(grid, pos.x, pos.y, radius, kWidth, kHeight);
        }

        if ((call + 1) % kBlock == 0) {
            // Between calls the cache holds one memory DC and one bitmap,
            // and no screen DC is open.
            ASSERT_EQ(api->live_memory_dcs(), 1u) << "after call " << call + 1;
            ASSERT_EQ(api->live_bitmaps(), 1u) << "after call " << call + 1;
            ASSERT_EQ(api->open_screen_dcs(), 0) << "after call " << call + 1;
            // The first block warms the allocator; growth is counted from there.
            if (call + 1 == kBlock)
                warm = measure();
        }
    }
    const Counts end = measure();
    capturer.close();

    std::printf("soak: %d grab_region_raw calls, radius 6 and 3 alternating every %d\n", kCalls, kBlock);
    std::printf("soak: open fds %d -> %d\n", start.fds, end.fds);
    std::printf("soak: X clients %zu -> %zu; X resources of the layer's client %llu -> %llu, "
                "pixmap bytes %llu -> %llu\n",
                start.x_clients, end.x_clients, static_cast<unsigned long long>(start.x_resources.count),
                static_cast<unsigned long long>(end.x_resources.count),
                static_cast<unsigned long long>(start.x_resources.pixmap_bytes),
                static_cast<unsigned long long>(end.x_resources.pixmap_bytes));
    std::printf("soak: memory DCs %zu -> %zu, bitmaps %zu -> %zu, open screen DCs %d -> %d\n", warm.memory_dcs,
                end.memory_dcs, warm.bitmaps, end.bitmaps, warm.screen_dcs, end.screen_dcs);
    std::printf("soak: resident KiB %ld at start, %ld after the first block, %ld at the end\n", start.rss_kib,
                warm.rss_kib, end.rss_kib);

    EXPECT_EQ(wrong_position, 0) << "pointer positions not read back";
    EXPECT_EQ(wrong_grid, 0) << "captures without the right bytes or centre";
    EXPECT_EQ(end.fds, start.fds);
    EXPECT_EQ(end.x_clients, start.x_clients);
    EXPECT_EQ(end.x_resources.count, start.x_resources.count);
    EXPECT_EQ(end.x_resources.pixmap_bytes, start.x_resources.pixmap_bytes);
    EXPECT_EQ(api->live_memory_dcs(), 0u);
    EXPECT_EQ(api->live_bitmaps(), 0u);
#ifndef TAVRIN_ASAN
    // A leak of even a few bytes a call would pass a megabyte by the end.
    EXPECT_LE(end.rss_kib - warm.rss_kib, 1024) << "resident memory grew";
#else
    // AddressSanitizer keeps freed memory in quarantine, so resident memory
    // grows by design; its leak check at exit stands in for this one.
    std::printf("soak: resident memory not compared under AddressSanitizer\n");
#endif
}

}  // namespace
