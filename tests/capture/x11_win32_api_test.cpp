#include <gtest/gtest.h>

#include <memory>

#include "capture/pixel_capture.h"
#include "capture/x11_win32_api.h"
#include "x11_grid_check.h"
#include "x11_test_screen.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

class X11CaptureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        screen = new X11TestScreen;
        if (screen->connected())
            screen->paint_root(&X11TestScreen::pattern);
    }
    static void TearDownTestSuite()
    {
        delete screen;
        screen = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(screen->connected()) << "no X server in DISPLAY";
        ASSERT_EQ(screen->width(), kWidth);
        ASSERT_EQ(screen->height(), kHeight);
        ASSERT_EQ(screen->depth(), 24);
    }

    static X11TestScreen* screen;
};

X11TestScreen* X11CaptureTest::screen = nullptr;

TEST_F(X11CaptureTest, GridBytesAreTheRootPixelsAroundThePoint)
{
    PixelCapturer capturer;  // the platform's own layer
    const GridCapture grid = capturer.grab_region_raw(300, 200, 6);
    expect_grid_shows_root(grid, 300, 200, 6, kWidth, kHeight);
    EXPECT_EQ(grid.center, X11TestScreen::pattern(300, 200));
}

struct EdgeCase {
    const char* name;
    int cx, cy, radius;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class X11EdgeTest : public X11CaptureTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(X11EdgeTest, OffRootPixelsReadBlack)
{
    const EdgeCase& c = GetParam();
    PixelCapturer capturer;
    expect_grid_shows_root(capturer.grab_region_raw(c.cx, c.cy, c.radius), c.cx, c.cy, c.radius, kWidth, kHeight);
}

INSTANTIATE_TEST_SUITE_P(Squares, X11EdgeTest,
                         ::testing::Values(EdgeCase{"HalfOffRightAndBottom", 636, 477, 6},
                                           EdgeCase{"BottomRightCorner", kWidth - 1, kHeight - 1, 6},
                                           EdgeCase{"NegativeCoordinates", 2, -3, 6},
                                           EdgeCase{"LeftOfTheRoot", -4, 100, 6},
                                           EdgeCase{"WhollyOffTheRoot", -50, -50, 6},
                                           EdgeCase{"SinglePixelAtTheOrigin", 0, 0, 0},
                                           EdgeCase{"LargeSquare", 320, 240, 40}),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST_F(X11CaptureTest, PointerAndSinglePixelsInRootCoordinates)
{
    PixelCapturer capturer;
    screen->warp_pointer(123, 400);
    EXPECT_EQ(capturer.get_cursor_position(), (ScreenPoint{123, 400}));

    const PixelColor under_pointer = capturer.get_pixel_color();
    EXPECT_EQ(under_pointer.x, 123);
    EXPECT_EQ(under_pointer.y, 400);
    EXPECT_EQ(under_pointer.color, X11TestScreen::pattern(123, 400));

    EXPECT_EQ(capturer.get_pixel_color(kWidth - 1, kHeight - 1).color, X11TestScreen::pattern(kWidth - 1, kHeight - 1));
    EXPECT_EQ(capturer.get_pixel_color(-1, 5).color, (Rgb{0, 0, 0}));
    EXPECT_EQ(capturer.get_pixel_color(kWidth, 0).color, (Rgb{0, 0, 0}));
}

// Sequence numbers of the layer's own connection count the requests it sent.
unsigned int mark(xcb_connection_t* conn)
{
    const unsigned int sequence = xcb_get_input_focus(conn).sequence;
    xcb_discard_reply(conn, sequence);
    return sequence;
}

TEST_F(X11CaptureTest, OneRequestPerGrabAndPerPointerQueryAndNoneOffTheRoot)
{
    X11TestScreen own;
    ASSERT_TRUE(own.connected());
    const auto api = std::make_shared<X11Win32Api>(own.connection(), own.screen_number());
    PixelCapturer capturer(api);
    ASSERT_TRUE(capturer.grab_region_raw(100, 100).bytes);  // makes the memory DC

    const unsigned int before = mark(own.connection());
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(capturer.grab_region_raw(100 + 60 * i, 50 * i).bytes);
        capturer.get_cursor_position();
    }
    ASSERT_TRUE(capturer.grab_region_raw(-50, -50).bytes);
    const unsigned int after = mark(own.connection());

    EXPECT_EQ(after - before, 21u);  // 10 images, 10 pointer queries, the mark
    EXPECT_EQ(api->live_memory_dcs(), 1u);
    EXPECT_EQ(api->live_bitmaps(), 1u);
}

TEST_F(X11CaptureTest, NoDpiCallsToMake)
{
    X11Win32Api api;
    EXPECT_FALSE(api.SetProcessDpiAwareness(2));
    EXPECT_NE(api.SetProcessDPIAware(), 0);
}

}  // namespace
