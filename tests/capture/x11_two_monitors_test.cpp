/*
 * Checks the capturer on a root window that spans two monitors and on one that changes size
 * between captures. The fixture paints a known pattern on a 1280x480 root, the tests change the
 * layout with xrandr commands, and captured squares are compared with what the root should show at
 * its current size. One test puts a counting layer between the capturer and X11 to see what a
 * resize costs. The root's size belongs to the X server and outlives a test, so it must be back at
 * full width before the next SetUp checks it.
 */
#include <gtest/gtest.h>

#include <xcb/randr.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "capture/pixel_capture.h"
#include "capture/x11_win32_api.h"
#include "forwarding_win32_api.h"
#include "x11_grid_check.h"
#include "x11_test_screen.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 480;
// First column of the right monitor; 639 is the last column of the left one.
constexpr int kSeam = 640;

struct MonitorBox {
    int x, y, width, height;
    friend bool operator==(const MonitorBox& a, const MonitorBox& b)
    {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison shows boxes as
// 640x480+640+0 instead of raw bytes.
void PrintTo(const MonitorBox& m, std::ostream* os) { *os << m.width << "x" << m.height << "+" << m.x << "+" << m.y; }

// Asks for active monitors only (the final 1). Without a reply the list is empty, which fails the
// caller's comparison; a reply is heap memory that the caller of xcb must free.
std::vector<MonitorBox> monitors(const X11TestScreen& screen)
{
    std::vector<MonitorBox> boxes;
    xcb_randr_get_monitors_reply_t* reply = xcb_randr_get_monitors_reply(
        screen.connection(), xcb_randr_get_monitors(screen.connection(), screen.root(), 1), nullptr);
    if (!reply)
        return boxes;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply); it.rem; xcb_randr_monitor_info_next(&it))
        boxes.push_back({it.data->x, it.data->y, it.data->width, it.data->height});
    std::free(reply);
    return boxes;
}

// The result is a wait status rather than a plain exit code, so compare it only with 0, which
// means the command succeeded.
int run(const char* command) { return std::system(command); }

// The X11 layer as the capturer sees it: every call passes through, and the
// copies and the memory DCs are counted.
class CountingApi final : public ForwardingWin32Api {
public:
    // Includes the refused ones: a refusal followed by a good retry gives copies 2 and
    // refused_copies 1.
    int copies = 0;
    int refused_copies = 0;
    int memory_dcs_made = 0;

    CountingApi() : ForwardingWin32Api(std::make_shared<X11Win32Api>()) {}

    win32::Hdc CreateCompatibleDC(win32::Hdc dc) override
    {
        win32::Hdc made = ForwardingWin32Api::CreateCompatibleDC(dc);
        memory_dcs_made += made != nullptr;
        return made;
    }
    std::int32_t BitBlt(win32::Hdc dst, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        win32::Hdc src, std::int32_t src_x, std::int32_t src_y, std::uint32_t rop) override
    {
        const std::int32_t ok = ForwardingWin32Api::BitBlt(dst, x, y, width, height, src, src_x, src_y, rop);
        ++copies;
        refused_copies += !ok;
        return ok;
    }
    void reset_counts() { copies = refused_copies = memory_dcs_made = 0; }
};

// Puts the full-width root back however a test ends.
struct RestoreRoot {
    ~RestoreRoot()
    {
        // The framebuffer is widened first because an output has to fit inside it when it is
        // turned on again.
        run("xrandr --fb 1280x480 >/dev/null 2>&1");
        run("xrandr --output screen --auto >/dev/null 2>&1");
    }
};

// One wide virtual screen cut into two monitors side by side; the root
// spans both.
class X11TwoMonitorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(screen.connected()) << "no X server in DISPLAY";
        ASSERT_EQ(screen.width(), kWidth);
        ASSERT_EQ(screen.height(), kHeight);
        screen.paint_root(&X11TestScreen::pattern);
    }

    X11TestScreen screen;
};

TEST_F(X11TwoMonitorsTest, PointerAndCaptureCrossTheSeamInRootCoordinates)
{
    ASSERT_EQ(run("xrandr --setmonitor TavrinLeft 640/169x480/127+0+0 screen >/dev/null"), 0);
    ASSERT_EQ(run("xrandr --setmonitor TavrinRight 640/169x480/127+640+0 none >/dev/null"), 0);
    ASSERT_EQ(monitors(screen), (std::vector<MonitorBox>{{0, 0, 640, 480}, {640, 0, 640, 480}}));

    PixelCapturer capturer;
    screen.warp_pointer(700, 100);  // on the right monitor
    EXPECT_EQ(capturer.get_cursor_position(), (ScreenPoint{700, 100}));

    // A square of radius 6 is 13 pixels wide, so these cover columns 633 to 645, 634 to 646 and
    // 637 to 649: each one has pixels of both monitors.
    for (const int cx : {kSeam - 1, kSeam, kSeam + 3}) {
        SCOPED_TRACE(cx);
        expect_grid_shows_root(capturer.grab_region_raw(cx, 240, 6), cx, 240, 6, kWidth, kHeight);
    }
    EXPECT_EQ(capturer.get_pixel_color(kSeam - 1, 10).color, X11TestScreen::pattern(kSeam - 1, 10));
    EXPECT_EQ(capturer.get_pixel_color(kSeam, 10).color, X11TestScreen::pattern(kSeam, 10));
}

TEST_F(X11TwoMonitorsTest, RootResizesAreNoticedByTheNextCapture)
{
    PixelCapturer capturer;
    expect_grid_shows_root(capturer.grab_region_raw(1000, 240, 6), 1000, 240, 6, kWidth, kHeight);

    // A monitor gone: the root shrinks under the cached memory DC.
    ASSERT_EQ(run("xrandr --output screen --off --fb 960x480"), 0);
    screen.sync();
    // This square covers columns 949 to 961, so two of them are now past the edge at 960. The next
    // one, 994 to 1006, has no column left on the root.
    expect_grid_shows_root(capturer.grab_region_raw(955, 240, 6), 955, 240, 6, 960, kHeight);
    expect_grid_shows_root(capturer.grab_region_raw(1000, 240, 6), 1000, 240, 6, 960, kHeight);

    // And back: what was off the root is on it again.
    ASSERT_EQ(run("xrandr --fb 1280x480"), 0);
    screen.sync();
    // A layer still holding the width of 960 would treat this whole square as off the root.
    expect_grid_shows_root(capturer.grab_region_raw(1000, 240, 6), 1000, 240, 6, kWidth, kHeight);
    expect_grid_shows_root(capturer.grab_region_raw(955, 240, 6), 955, 240, 6, kWidth, kHeight);
    EXPECT_EQ(capturer.get_pixel_color(1100, 5).color, X11TestScreen::pattern(1100, 5));

    ASSERT_EQ(run("xrandr --output screen --auto"), 0);
}

TEST_F(X11TwoMonitorsTest, CopyRefusedAfterTheRootShrankFailsOnceThenReadsTheNewSize)
{
    const RestoreRoot restore;
    auto api = std::make_shared<CountingApi>();
    PixelCapturer capturer(api);
    expect_grid_shows_root(capturer.grab_region_raw(955, 240, 6), 955, 240, 6, kWidth, kHeight);
    // The first capture made its own memory DC and copy; only the work caused by the resize is to
    // be counted.
    api->reset_counts();

    // The square reaches past the new right edge: the server answers the
    // copy made for the old size with BadMatch.
    ASSERT_EQ(run("xrandr --output screen --off --fb 960x480"), 0);
    screen.sync();
    expect_grid_shows_root(capturer.grab_region_raw(955, 240, 6), 955, 240, 6, 960, kHeight);
    EXPECT_EQ(api->refused_copies, 1);
    EXPECT_EQ(api->copies, 2);
    EXPECT_EQ(api->memory_dcs_made, 1) << "one rebuild of the copy objects";

    // From then on every copy succeeds with the objects of the new size.
    api->reset_counts();
    // Two columns past the edge, then six around the last column of the root, then a square wholly
    // outside.
    for (const int cx : {955, 959, 1000}) {
        SCOPED_TRACE(cx);
        expect_grid_shows_root(capturer.grab_region_raw(cx, 240, 6), cx, 240, 6, 960, kHeight);
    }
    EXPECT_EQ(api->refused_copies, 0);
    EXPECT_EQ(api->memory_dcs_made, 0);
}

}  // namespace
