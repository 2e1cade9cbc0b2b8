/*
 * Runs the capturer against a real 640x480 X server and checks both the pixels it returns and the
 * number of requests it sends. The suites share a painted root whose colour at any point is given
 * by a pattern function, so expected grids can be computed. To count requests, a test hands the
 * layer a connection of its own and reads that connection's sequence numbers before and after a
 * call, while the shared screen moves the pointer through a different connection.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "capture/pixel_capture.h"
#include "capture/x11_win32_api.h"
#include "x11_grid_check.h"
#include "x11_test_screen.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// GoogleTest runs the suite set-up once for this fixture and once for each suite derived from it,
// so the static screen is made, painted and deleted anew each time. Tests within a suite share the
// painting: one that repaints the root must put the pattern back. A failed connection is reported
// by SetUp, in each test.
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

// HalfOffRightAndBottom covers columns 630 to 642 and rows 471 to 483, so three columns and four
// rows are off the root. NegativeCoordinates covers columns -4 to 8 and rows -9 to 3, which leaves
// only rows 0 to 3 on it. The names become part of the test names, so they must be unique and
// without spaces.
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
    // Black is also the failure value, so the colour alone does not tell a point off the root from
    // a failed read.
    EXPECT_EQ(capturer.get_pixel_color(-1, 5).color, (Rgb{0, 0, 0}));
    EXPECT_EQ(capturer.get_pixel_color(kWidth, 0).color, (Rgb{0, 0, 0}));
}

// Sequence numbers of the layer's own connection count the requests it sent.
unsigned int mark(xcb_connection_t* conn)
{
    // The request is sent only for its number, and its reply is dropped so that xcb does not keep
    // it queued. Two marks in a row differ by 1, so the requests sent between two marks are their
    // difference minus 1.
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
    // A square near the pointer could be served from pixels asked for along with the pointer
    // query, which would make the count too low.
    screen->warp_pointer(5, 470);  // under none of the squares below
    ASSERT_TRUE(capturer.grab_region_raw(100, 100).bytes);  // makes the memory DC

    const unsigned int before = mark(own.connection());
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(capturer.grab_region_raw(100 + 60 * i, 50 * i).bytes);
        capturer.get_cursor_position();
    }
    // Still gives bytes, but adds nothing to the count below.
    ASSERT_TRUE(capturer.grab_region_raw(-50, -50).bytes);
    const unsigned int after = mark(own.connection());

    EXPECT_EQ(after - before, 21u);  // 10 images, 10 pointer queries, the mark
    EXPECT_EQ(api->live_memory_dcs(), 1u);
    EXPECT_EQ(api->live_bitmaps(), 1u);
}

// Ticks as the main window makes them: the pointer, then the square around
// it. Where the square lies inside what the pointer query asked for ahead,
// the copy sends nothing; anywhere else it asks once, and the pixels are
// right either way.
struct TickStep {
    int x, y, radius;
};

struct Walk {
    const char* name;
    std::vector<TickStep> steps;
    // Every copy of a new size also reads the root's size for its memory DC.
    unsigned int copy_requests;
};

void PrintTo(const Walk& w, std::ostream* os) { *os << w.name; }

class X11TickTest : public X11CaptureTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(X11TickTest, CopiesInsideWhatWasAskedAheadSendNothing)
{
    const Walk& walk = GetParam();
    X11TestScreen own;
    ASSERT_TRUE(own.connected());
    const auto api = std::make_shared<X11Win32Api>(own.connection(), own.screen_number());
    PixelCapturer capturer(api);

    unsigned int copy_requests = 0;
    for (const TickStep& step : walk.steps) {
        screen->warp_pointer(step.x, step.y);
        // The marks split the tick: m0 to m1 holds the pointer query, m1 to m2 the copy. The 1
        // taken off each difference is the closing mark itself.
        const unsigned int m0 = mark(own.connection());
        const ScreenPoint p = capturer.get_cursor_position();
        const unsigned int m1 = mark(own.connection());
        const GridCapture grid = capturer.grab_region_raw(p.x, p.y, step.radius);
        const unsigned int m2 = mark(own.connection());

        ASSERT_EQ(p, (ScreenPoint{step.x, step.y}));
        expect_grid_shows_root(grid, p.x, p.y, step.radius, kWidth, kHeight);
        // One request for the pointer and at most one for the pixels asked ahead.
        EXPECT_LE(m1 - m0 - 1, 2u) << "the pointer query, at " << p.x << ", " << p.y;
        copy_requests += m2 - m1 - 1;
    }
    EXPECT_EQ(copy_requests, walk.copy_requests);
    EXPECT_EQ(api->live_memory_dcs(), 1u);
}

// The first copy of a walk costs two requests, the root's size and the image. Jumping then pays
// one image for each of its three other steps: 2 + 1 + 1 + 1 = 5. In RadiusChanges the second step
// is free, the first square of radius 3 only reads the root's size, the next is free, and the
// return to radius 6 needs both size and image: 2 + 0 + 1 + 0 + 2 = 5.
INSTANTIATE_TEST_SUITE_P(
    Walks, X11TickTest,
    ::testing::Values(
        // The first tick has nothing to go by; the second knows no pace yet.
        Walk{"AtRest", {{300, 200, 6}, {300, 200, 6}, {300, 200, 6}, {300, 200, 6}}, 2},
        Walk{"SteadyPace", {{300, 200, 6}, {305, 203, 6}, {310, 206, 6}, {315, 209, 6}, {320, 212, 6}}, 3},
        Walk{"Stopping", {{300, 200, 6}, {310, 206, 6}, {320, 212, 6}, {320, 212, 6}, {320, 212, 6}}, 3},
        Walk{"SpeedingUpAndTurning",
             {{300, 200, 6}, {310, 200, 6}, {320, 200, 6}, {340, 200, 6}, {350, 180, 6}, {345, 165, 6}}, 3},
        // Past 24 pixels a tick nothing is asked ahead.
        Walk{"Jumping", {{100, 100, 6}, {400, 300, 6}, {50, 400, 6}, {600, 20, 6}}, 5},
        Walk{"FlungFast", {{100, 100, 6}, {130, 100, 6}, {160, 100, 6}, {190, 100, 6}}, 5},
        // Squares partly off the root: only their part on it is asked for.
        Walk{"IntoTheCorner", {{628, 470, 6}, {632, 473, 6}, {636, 476, 6}, {639, 479, 6}, {639, 479, 6}}, 3},
        Walk{"AlongTheTopEdge", {{0, 0, 6}, {4, 0, 6}, {8, 0, 6}, {12, 0, 6}}, 3},
        // A smaller square lies inside what was asked; a larger one does not.
        Walk{"RadiusChanges", {{300, 200, 6}, {300, 200, 6}, {300, 200, 3}, {300, 200, 3}, {300, 200, 6}}, 5}),
    [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

TEST_F(X11CaptureTest, PixelsAskedAheadAreTheScreenAtThePointerQuery)
{
    X11TestScreen own;
    ASSERT_TRUE(own.connected());
    const auto api = std::make_shared<X11Win32Api>(own.connection(), own.screen_number());
    PixelCapturer capturer(api);
    screen->warp_pointer(200, 100);
    // Two ticks at rest, so that the next pointer query has something to go by and asks ahead.
    for (int i = 0; i < 2; ++i) {
        const ScreenPoint p = capturer.get_cursor_position();
        capturer.grab_region_raw(p.x, p.y, 6);
    }

    // Repainted between two ticks: the next one sees the new pixels.
    screen->paint_root([](int, int) { return Rgb{10, 20, 30}; });
    const ScreenPoint p = capturer.get_cursor_position();
    const GridCapture grid = capturer.grab_region_raw(p.x, p.y, 6);
    // Restored before the first ASSERT, which may leave the test early, because later tests in the
    // suite rely on the pattern.
    screen->paint_root(&X11TestScreen::pattern);

    ASSERT_TRUE(grid.bytes);
    EXPECT_EQ(grid.center, (Rgb{10, 20, 30}));
    // Pixels are stored blue, green, red and a fourth byte that is not compared.
    for (std::size_t i = 0; i < grid.bytes->size(); i += 4)
        ASSERT_EQ((Rgb{(*grid.bytes)[i + 2], (*grid.bytes)[i + 1], (*grid.bytes)[i]}), (Rgb{10, 20, 30}));
}

TEST_F(X11CaptureTest, NoDpiCallsToMake)
{
    X11Win32Api api;
    EXPECT_FALSE(api.SetProcessDpiAwareness(2));
    EXPECT_NE(api.SetProcessDPIAware(), 0);
}

}  // namespace
