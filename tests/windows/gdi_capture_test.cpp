// The capturer over the real Windows layer, reading a screen that a window
// of the test's own has painted with known colours.
#include "capture/pixel_capture.h"
#include "counting_win32_api.h"
#include "pattern_window.h"
#include "rgb_print.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shellscalingapi.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

// Set for the duration of the test run and not owning; the tests use it without a null check.
PatternWindow* pattern = nullptr;

// One window serves all tests. A fatal failure in SetUp makes GoogleTest skip the tests, so none
// of them runs with the pointer still null.
class PatternOnScreen : public ::testing::Environment {
public:
    void SetUp() override
    {
        _window = std::make_unique<PatternWindow>();
        ASSERT_TRUE(_window->wait_until_on_screen()) << "the pattern never reached the screen";
        pattern = _window.get();
    }
    void TearDown() override
    {
        pattern = nullptr;
        _window.reset();
    }

private:
    std::unique_ptr<PatternWindow> _window;
};

// Registration happens during static initialisation, before RUN_ALL_TESTS, and GoogleTest takes
// ownership of the object.
const auto* const pattern_environment = ::testing::AddGlobalTestEnvironment(new PatternOnScreen);

bool on_screen(int x, int y)
{
    const RECT s = pattern->screen();
    // A RECT excludes its right and bottom edges.
    return x >= s.left && x < s.right && y >= s.top && y < s.bottom;
}

// What the capturer must read at a screen pixel: the pattern where there
// is screen, black beyond it.
Rgb expected_at(int x, int y) { return on_screen(x, y) ? PatternWindow::colour_at(x, y) : Rgb{0, 0, 0}; }

// Compares grid bytes with the screen square centred on (cx, cy); names the
// first pixel that differs.
::testing::AssertionResult shows_square(const std::vector<std::uint8_t>& bytes, int cx, int cy, int radius)
{
    // The side is odd so that the centre is a pixel: radius 6 gives 13, and 13 * 13 * 4 = 676
    // bytes.
    const int size = 2 * radius + 1;
    if (bytes.size() != static_cast<std::size_t>(size * size * 4))
        return ::testing::AssertionFailure() << bytes.size() << " bytes";
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const std::size_t at = static_cast<std::size_t>(row * size + column) * 4;
            // The bytes run blue, green, red, so they are read backwards; the fourth is not
            // compared.
            const Rgb got{bytes[at + 2], bytes[at + 1], bytes[at]};
            const int x = cx - radius + column;
            const int y = cy - radius + row;
            if (got != expected_at(x, y))
                return ::testing::AssertionFailure()
                       << "screen pixel (" << x << ", " << y << ") reads " << ::testing::PrintToString(got)
                       << ", want " << ::testing::PrintToString(expected_at(x, y));
        }
    }
    return ::testing::AssertionSuccess();
}

// Each test gets its own api and capturer, so counters start at zero. Sharing the pointer lets a
// test read the counters while the capturer uses the same object.
class ScreenCapture : public ::testing::Test {
protected:
    std::shared_ptr<CountingWin32Api> api = std::make_shared<CountingWin32Api>();
    PixelCapturer capturer{api};
};

TEST_F(ScreenCapture, PointerPositionIsWhereItWasPut)
{
    const RECT s = pattern->screen();
    for (const POINT p : {POINT{321, 234}, POINT{s.left, s.top}, POINT{s.right - 1, s.bottom - 1}}) {
        ASSERT_TRUE(SetCursorPos(p.x, p.y));
        EXPECT_EQ(capturer.get_cursor_position(), (ScreenPoint{p.x, p.y}));
    }
}

// The screen height is unknown when the parameters are created, before the environment's SetUp, so
// a square near the bottom stores its distance from there.
struct Square {
    const char* name;
    int cx;
    int cy;  // from the bottom edge up when from_bottom
    int radius;
    bool from_bottom = false;
};

// Gives failure messages the name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Square& s) { return out << s.name; }

// ScreenCapture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SquareCapture : public ScreenCapture, public ::testing::WithParamInterface<Square> {};

TEST_P(SquareCapture, DeliversTheSquareOnScreenAndBlackBeyond)
{
    const int cx = GetParam().cx;
    const int cy = GetParam().from_bottom ? pattern->screen().bottom - GetParam().cy : GetParam().cy;
    const int radius = GetParam().radius;

    const auto grab = capturer.grab_region_raw(cx, cy, radius);

    ASSERT_TRUE(grab.bytes);
    EXPECT_TRUE(shows_square(*grab.bytes, cx, cy, radius));
    EXPECT_EQ(grab.center, expected_at(cx, cy));
}

// With cx = 2 and radius 6 the columns run from -4 to 8, so on a screen that starts at 0 four of
// them must be black.
INSTANTIATE_TEST_SUITE_P(
    Squares, SquareCapture,
    ::testing::Values(Square{"inside", 400, 300, 6},
                      Square{"across_the_colour_edge", PatternWindow::EDGE_X, 200, 6},
                      Square{"at_the_top_left_corner", 0, 0, 6},
                      Square{"partly_off_the_left_and_bottom_edges", 2, 3, 6, true},
                      Square{"wholly_off_the_screen", -1000, -1000, 6},
                      Square{"a_single_pixel", 123, 45, 0},
                      Square{"a_wider_square", 517, 389, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenCapture, PixelColourComesInRedGreenBlueOrder)
{
    // Red, green and blue differ here: a swapped order cannot pass.
    const Rgb want = PatternWindow::colour_at(200, 100);
    // With equal red and blue the order check below would pass on swapped channels.
    ASSERT_NE(want.r, want.b);

    const auto given = capturer.get_pixel_color(200, 100);
    EXPECT_EQ(given.x, 200);
    EXPECT_EQ(given.y, 100);
    EXPECT_EQ(given.color, want);

    // The same pixel through the grid, whose bytes run blue, green, red.
    const auto grab = capturer.grab_region_raw(200, 100, 0);
    ASSERT_TRUE(grab.bytes);
    EXPECT_EQ((*grab.bytes)[0], want.b);
    EXPECT_EQ((*grab.bytes)[1], want.g);
    EXPECT_EQ((*grab.bytes)[2], want.r);
}

TEST_F(ScreenCapture, PixelColourWithoutBothCoordinatesIsTheOneUnderThePointer)
{
    ASSERT_TRUE(SetCursorPos(611, 422));
    // One coordinate alone is ignored: the answer comes from (611, 422), not from x = 5.
    const auto given = capturer.get_pixel_color(5, std::nullopt);
    EXPECT_EQ(given.x, 611);
    EXPECT_EQ(given.y, 422);
    EXPECT_EQ(given.color, PatternWindow::colour_at(611, 422));
}

TEST_F(ScreenCapture, PixelOffTheScreenIsBlack)
{
    const auto given = capturer.get_pixel_color(-50, -50);
    EXPECT_EQ(given.color, (Rgb{0, 0, 0}));
}

TEST_F(ScreenCapture, SteadyStreamReusesOneMemoryDcAndOneBitmap)
{
    // The pointer moves each time, so the one reused bitmap has to be refilled for each capture.
    // Step 100 goes to x = 120 and y = 30 + 700 % 600 = 130.
    constexpr int CAPTURES = 500;
    for (int i = 0; i < CAPTURES; ++i) {
        // Like the capture loop: the pointer, then the square around it.
        ASSERT_TRUE(SetCursorPos(20 + i % 700, 30 + i * 7 % 600));
        const ScreenPoint at = capturer.get_cursor_position();
        const auto grab = capturer.grab_region_raw(at.x, at.y, 6);
        ASSERT_TRUE(grab.bytes) << "capture " << i;
        ASSERT_EQ(grab.center, expected_at(at.x, at.y)) << "capture " << i;
    }
    // The memory DC and bitmap are made by the first capture and kept, while the screen DC is
    // taken and released once per capture.
    EXPECT_EQ(api->counts.create_dc, 1);
    EXPECT_EQ(api->counts.create_bitmap, 1);
    EXPECT_EQ(api->counts.delete_object, 0);
    EXPECT_EQ(api->counts.delete_dc, 0);
    EXPECT_EQ(api->counts.get_dc, CAPTURES);
    EXPECT_EQ(api->counts.release_dc, CAPTURES);
}

TEST_F(ScreenCapture, CloseReleasesTheCopyObjectsAndALaterCaptureMakesThemAgain)
{
    ASSERT_TRUE(capturer.grab_region_raw(400, 300, 6).bytes);

    capturer.close();
    EXPECT_EQ(api->counts.delete_object, 1);
    EXPECT_EQ(api->counts.delete_dc, 1);
    capturer.close();
    EXPECT_EQ(api->counts.delete_object, 1) << "a second close has nothing to release";
    EXPECT_EQ(api->counts.delete_dc, 1);

    // The copy objects are created on demand, so a closed capturer stays usable.
    const auto grab = capturer.grab_region_raw(401, 302, 6);
    ASSERT_TRUE(grab.bytes);
    EXPECT_TRUE(shows_square(*grab.bytes, 401, 302, 6));
    EXPECT_EQ(api->counts.create_dc, 2);
    EXPECT_EQ(api->counts.create_bitmap, 2);
}

// A process can set its awareness only once, so the capturer's request is refused. That refusal
// means the setting is already in place, and the older SetProcessDPIAware must not be tried.
TEST(DpiAwareness, AlreadySetAnswersAccessDeniedAndCallsNoFallback)
{
    // Whoever came first, the process's awareness is set from here on.
    GdiWin32Api().SetProcessDpiAwareness(PROCESS_PER_MONITOR_DPI_AWARE);

    auto api = std::make_shared<CountingWin32Api>();
    PixelCapturer capturer(api);

    ASSERT_EQ(api->dpi_awareness_answers.size(), 1u);
    ASSERT_TRUE(api->dpi_awareness_answers[0]) << "shcore could not be called";
    EXPECT_EQ(*api->dpi_awareness_answers[0], static_cast<std::int32_t>(E_ACCESSDENIED));
    EXPECT_EQ(api->counts.set_process_dpi_aware, 0);

    PROCESS_DPI_AWARENESS awareness = PROCESS_DPI_UNAWARE;
    // A null handle stands for the current process.
    ASSERT_EQ(GetProcessDpiAwareness(nullptr, &awareness), S_OK);
    EXPECT_EQ(awareness, PROCESS_PER_MONITOR_DPI_AWARE);
}

} // namespace
