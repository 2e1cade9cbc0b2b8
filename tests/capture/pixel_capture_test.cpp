/*
 * Tests the pixel capturer against a fake Win32 layer that is both a scripted screen and a gmock,
 * so results and the calls behind them are checked together. A grid capture borrows the screen DC,
 * copies a square into a cached memory DC and bitmap, reads the bytes back and returns the screen
 * DC. The cache survives between captures of one size, is rebuilt for another size or after a
 * failed copy, and goes with close() or the destructor. Tests that forbid or order deletions clear
 * their expectations before the end, because destroying the capturer deletes the cached objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "capture/pixel_capture.h"
#include "capture/win32_constants.h"
#include "fake_win32_api.h"
#include "rgb_print.h"

using ::testing::_;
using ::testing::AnyNumber;
using ::testing::InSequence;
using ::testing::Mock;
using ::testing::NiceMock;
using ::testing::Ne;
using ::testing::Return;
using ::testing::Throw;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The grid bytes a square of the scripted screen must give: black wherever
// the square leaves the virtual screen.
Bytes expected_grid(int cx, int cy, int radius, const MemoryGdi::Rect& screen)
{
    // Radius 6 gives 13 pixels a side and 13 * 13 * 4 = 676 bytes, all zero to start with, so
    // skipped pixels stay black.
    const int size = 2 * radius + 1;
    Bytes bytes(static_cast<std::size_t>(size * size * 4), 0);
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            const int x = cx - radius + j;
            const int y = cy - radius + i;
            if (x < screen.x || y < screen.y || x >= screen.x + screen.width || y >= screen.y + screen.height)
                continue;
            const Rgb c = FakeWin32Api::pattern(x, y);
            std::uint8_t* px = &bytes[static_cast<std::size_t>((i * size + j) * 4)];
            // Blue comes first and red third; the fourth byte keeps the 0 from the fill, and the
            // comparison with the captured bytes covers it too.
            px[0] = static_cast<std::uint8_t>(c.b);
            px[1] = static_cast<std::uint8_t>(c.g);
            px[2] = static_cast<std::uint8_t>(c.r);
        }
    }
    return bytes;
}

// The negative height asks for rows from the top down; a positive one would deliver the bottom row
// first and turn the grid over. A null header is a mismatch, not a crash.
MATCHER_P(TopDown32BitHeader, size, "")
{
    return arg && arg->biSize == 40 && arg->biWidth == size && arg->biHeight == -size && arg->biPlanes == 1 &&
           arg->biBitCount == 32 && arg->biCompression == win32::BI_RGB && arg->biSizeImage == 0 &&
           arg->biXPelsPerMeter == 0 && arg->biYPelsPerMeter == 0 && arg->biClrUsed == 0 && arg->biClrImportant == 0;
}

class PixelCapturerTest : public ::testing::Test {
protected:
    // Builds the capturer on first use, not with the fixture, so a test can script the fake and
    // set expectations before the constructor makes its calls. Later calls return the same object
    // with its cache.
    PixelCapturer& capturer()
    {
        if (!_capturer)
            _capturer = std::make_unique<PixelCapturer>(api);
        return *_capturer;
    }
    void destroy_capturer() { _capturer.reset(); }

    // Declared before the capturer and so destroyed after it. With NiceMock, a call to a function
    // that has no expectation runs the fake's default quietly, but once a function has one, a call
    // that matches none fails the test.
    const std::shared_ptr<NiceMock<FakeWin32Api>> api = std::make_shared<NiceMock<FakeWin32Api>>();

private:
    std::unique_ptr<PixelCapturer> _capturer;
};

// --- where the square comes from and what it reads -------------------------

struct GridCase {
    const char* name;
    MemoryGdi::Rect screen;
    int cx, cy, radius;
    // The top left corner the copy must start from, cx - radius and cy - radius, not clamped to
    // the screen.
    int src_x, src_y;
};
// gtest prints a parameter through this, so a failure shows the case's name.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class GridGeometryTest : public PixelCapturerTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridGeometryTest, CopiesTheSquareAroundThePointAndReadsTheCentre)
{
    const GridCase& c = GetParam();
    api->set_screen(c.screen, &FakeWin32Api::pattern);
    const int size = 2 * c.radius + 1;
    const win32::Hdc screen = api->screen_dc();

    // An expectation without Times means exactly one call, so these three also show that the
    // capture works at the first attempt. Having no action of their own, they let the fake do the
    // work.
    EXPECT_CALL(*api, CreateCompatibleBitmap(screen, size, size));
    EXPECT_CALL(*api, PatBlt(_, 0, 0, size, size, win32::BLACKNESS));
    EXPECT_CALL(*api, BitBlt(_, 0, 0, size, size, screen, c.src_x, c.src_y, win32::SRCCOPY));

    const GridCapture grid = capturer().grab_region_raw(c.cx, c.cy, c.radius);

    ASSERT_TRUE(grid.bytes);
    EXPECT_EQ(*grid.bytes, expected_grid(c.cx, c.cy, c.radius, c.screen));
    const std::size_t off = static_cast<std::size_t>((c.radius * size + c.radius) * 4);
    const Bytes& b = *grid.bytes;
    // Compared with the delivered bytes, not with the pattern, so it also holds where the centre
    // is off the screen and must be black.
    EXPECT_EQ(grid.center, (Rgb{b[off + 2], b[off + 1], b[off]}));
}

const MemoryGdi::Rect kPrimary{0, 0, 1920, 1080};
// Covers x from -1920 up to 1919, so negative x positions are real pixels here.
const MemoryGdi::Rect kLeftAndPrimary{-1920, 0, 3840, 1080};

// HalfOffBottomRight covers columns 1911 to 1923 and rows 1072 to 1084, so its last four columns
// and last five rows are black. LeftMonitorNothingClamped has all its columns on the screen, but
// rows -3 to -1 lie above it.
INSTANTIATE_TEST_SUITE_P(
    Squares, GridGeometryTest,
    ::testing::Values(GridCase{"Radius6", kPrimary, 100, 200, 6, 94, 194},
                      GridCase{"Radius0", kPrimary, 100, 200, 0, 100, 200},
                      GridCase{"LeftMonitorNothingClamped", kLeftAndPrimary, -5, 3, 6, -11, -3},
                      GridCase{"HalfOffBottomRight", kPrimary, 1917, 1078, 6, 1911, 1072},
                      GridCase{"HalfOffTopLeft", kPrimary, 2, 1, 6, -4, -5},
                      GridCase{"WhollyOffScreen", kPrimary, -100, -100, 6, -106, -106}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

TEST_F(PixelCapturerTest, Radius6CentreIsTheBytesAt336)
{
    const GridCapture grid = capturer().grab_region_raw(100, 200, 6);
    ASSERT_TRUE(grid.bytes);
    ASSERT_EQ(grid.bytes->size(), 676u);
    EXPECT_EQ(grid.center, FakeWin32Api::pattern(100, 200));
    // The centre is row 6, column 6: (6 * 13 + 6) * 4 = 336 is its blue byte, 337 green and 338
    // red.
    EXPECT_EQ(grid.center, (Rgb{(*grid.bytes)[338], (*grid.bytes)[337], (*grid.bytes)[336]}));
}

TEST_F(PixelCapturerTest, FirstCaptureMakesTheCacheAndReadsBitsOnlyAfterSelectingBack)
{
    const win32::Hdc screen = api->screen_dc();
    {
        InSequence in_order;
        EXPECT_CALL(*api, GetDC(nullptr));
        EXPECT_CALL(*api, CreateCompatibleDC(screen));
        EXPECT_CALL(*api, CreateCompatibleBitmap(screen, 13, 13));
        EXPECT_CALL(*api, SelectObject(Ne(nullptr), Ne(nullptr)));
        // The blackness must come before the copy, or it would wipe out the pixels just copied.
        EXPECT_CALL(*api, PatBlt(_, 0, 0, 13, 13, win32::BLACKNESS));
        EXPECT_CALL(*api, BitBlt(_, 0, 0, 13, 13, screen, 94, 194, win32::SRCCOPY));
        // Puts the DC's previous object back. GetDIBits requires that the bitmap is not selected
        // into a DC when it is read, so this has to come first.
        EXPECT_CALL(*api, SelectObject(Ne(nullptr), Ne(nullptr)));
        EXPECT_CALL(*api, GetDIBits(_, Ne(nullptr), 0u, 13u, Ne(nullptr), TopDown32BitHeader(13),
                                    win32::DIB_RGB_COLORS));
        EXPECT_CALL(*api, ReleaseDC(nullptr, screen));
    }
    // No radius is passed: the 13 x 13 size and the source corner 94, 194 pin the default to 6.
    EXPECT_TRUE(capturer().grab_region_raw(100, 200).bytes);
    // The screen DC has been given back, while the memory DC and its bitmap stay alive as the
    // cache.
    EXPECT_EQ(api->open_screen_dcs(), 0);
    EXPECT_EQ(api->live_memory_dcs(), 1u);
    EXPECT_EQ(api->live_bitmaps(), 1u);
}

TEST_F(PixelCapturerTest, RadiiThatCannotBeServedGiveTheFailureValueWithoutTouchingTheScreen)
{
    // Refusal has to come before the screen DC is asked for. 11585 is the first radius past the
    // byte limit: 23171 * 23171 * 4 = 2147580964 exceeds 2^31 = 2147483648, while 11584 gives
    // 2147210244. For 1 << 30 the size itself, 2^31 + 1, no longer fits an int.
    EXPECT_CALL(*api, GetDC(_)).Times(0);
    // Negative; a grid past 2^31 bytes (23171 pixels a side); a grid size
    // that overflows int.
    for (const int radius : {-1, -7, 11585, 40000, 1 << 30, std::numeric_limits<int>::max()}) {
        const GridCapture grid = capturer().grab_region_raw(100, 200, radius);
        EXPECT_FALSE(grid.bytes) << radius;
        EXPECT_EQ(grid.center, (Rgb{0, 0, 0})) << radius;
    }
    EXPECT_EQ(api->live_memory_dcs(), 0u);
}

TEST_F(PixelCapturerTest, DeliveredBytesAreUnchangedByTheNextCapture)
{
    const GridCapture first = capturer().grab_region_raw(100, 200);
    ASSERT_TRUE(first.bytes);
    // A separate copy to compare with: if both captures shared one buffer, the second would
    // overwrite the first's bytes.
    const Bytes kept = *first.bytes;

    api->set_screen(kPrimary, [](int, int) { return Rgb{1, 2, 3}; });
    const GridCapture second = capturer().grab_region_raw(100, 200);

    ASSERT_TRUE(second.bytes);
    EXPECT_EQ(*first.bytes, kept);
    EXPECT_EQ(second.center, (Rgb{1, 2, 3}));
}

// --- the cache ---------------------------------------------------------------

TEST_F(PixelCapturerTest, AlternatingRadiiRebuildTheCacheDeletingBitmapBeforeDc)
{
    ASSERT_TRUE(capturer().grab_region_raw(100, 200, 6).bytes);
    const win32::Hdc screen = api->screen_dc();

    for (const int radius : {3, 6, 3, 6}) {
        const int size = 2 * radius + 1;
        // The newest handles made are the ones in the cache, left by the capture before this
        // round.
        const win32::Hdc old_dc = api->made_dcs().back();
        const win32::Hbitmap old_bitmap = api->made_bitmaps().back();
        {
            InSequence in_order;
            EXPECT_CALL(*api, DeleteObject(static_cast<win32::Hgdiobj>(old_bitmap)));
            EXPECT_CALL(*api, DeleteDC(old_dc));
            EXPECT_CALL(*api, CreateCompatibleDC(screen));
            EXPECT_CALL(*api, CreateCompatibleBitmap(screen, size, size));
        }
        const GridCapture grid = capturer().grab_region_raw(100, 200, radius);
        ASSERT_TRUE(grid.bytes) << "radius " << radius;
        EXPECT_EQ(*grid.bytes, expected_grid(100, 200, radius, kPrimary));
        EXPECT_EQ(api->live_memory_dcs(), 1u);
        EXPECT_EQ(api->live_bitmaps(), 1u);
        // Checks this round and drops its expectations. Left in place after the last round, they
        // would make the deletion of the final pair at teardown an unexpected call.
        Mock::VerifyAndClearExpectations(api.get());
    }
}

TEST_F(PixelCapturerTest, SteadyStreamOfSameSizeCapturesCreatesNothingAfterTheFirst)
{
    EXPECT_CALL(*api, CreateCompatibleDC(_)).Times(1);
    EXPECT_CALL(*api, CreateCompatibleBitmap(_, _, _)).Times(1);
    EXPECT_CALL(*api, DeleteObject(_)).Times(0);
    EXPECT_CALL(*api, DeleteDC(_)).Times(0);
    // The screen DC is not cached: it is taken and given back once for each of the 1000 captures.
    EXPECT_CALL(*api, GetDC(nullptr)).Times(1000);
    EXPECT_CALL(*api, ReleaseDC(nullptr, _)).Times(1000);

    // The centre moves from (0, 0) to (999, 999) while the size stays 13, so a new position alone
    // must not rebuild the cache, even where the square hangs off the corner.
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(capturer().grab_region_raw(i % 1900, i % 1000).bytes);

    EXPECT_EQ(api->live_memory_dcs(), 1u);
    EXPECT_EQ(api->live_bitmaps(), 1u);
    EXPECT_EQ(api->open_screen_dcs(), 0);
    Mock::VerifyAndClearExpectations(api.get());
}

TEST_F(PixelCapturerTest, CloseTwiceThenCaptureRebuilds)
{
    ASSERT_TRUE(capturer().grab_region_raw(100, 200).bytes);
    const win32::Hdc dc = api->made_dcs().back();
    const win32::Hbitmap bitmap = api->made_bitmaps().back();
    {
        InSequence in_order;
        EXPECT_CALL(*api, DeleteObject(static_cast<win32::Hgdiobj>(bitmap)));
        EXPECT_CALL(*api, DeleteDC(dc));
    }
    capturer().close();
    EXPECT_EQ(api->live_memory_dcs(), 0u);
    EXPECT_EQ(api->live_bitmaps(), 0u);
    Mock::VerifyAndClearExpectations(api.get());

    // The first close() must have forgotten its handles, otherwise the second would delete them
    // again.
    EXPECT_CALL(*api, DeleteObject(_)).Times(0);
    EXPECT_CALL(*api, DeleteDC(_)).Times(0);
    capturer().close();
    Mock::VerifyAndClearExpectations(api.get());

    // Closing is not final: the next capture makes a new pair and delivers a full grid.
    const GridCapture grid = capturer().grab_region_raw(100, 200);
    ASSERT_TRUE(grid.bytes);
    EXPECT_EQ(*grid.bytes, expected_grid(100, 200, 6, kPrimary));
    EXPECT_EQ(api->live_memory_dcs(), 1u);
    EXPECT_EQ(api->live_bitmaps(), 1u);
}

TEST_F(PixelCapturerTest, DestructorReleasesTheCache)
{
    ASSERT_TRUE(capturer().grab_region_raw(100, 200).bytes);
    destroy_capturer();
    EXPECT_EQ(api->live_memory_dcs(), 0u);
    EXPECT_EQ(api->live_bitmaps(), 0u);
}

// --- failures and the one retry ------------------------------------------------

TEST_F(PixelCapturerTest, NoScreenDcMeansNoRetryNoReleaseAndTheCacheUntouched)
{
    // Fills the cache first, so that the failure below has something it could wrongly drop.
    ASSERT_TRUE(capturer().grab_region_raw(100, 200).bytes);

    // WillOnce allows one call, so a retry that asked for the screen DC again would fail the test.
    // With no DC obtained there is nothing to release either.
    EXPECT_CALL(*api, GetDC(nullptr)).WillOnce(Return(nullptr));
    EXPECT_CALL(*api, ReleaseDC(_, _)).Times(0);
    EXPECT_CALL(*api, BitBlt(_, _, _, _, _, _, _, _, _)).Times(0);
    EXPECT_CALL(*api, CreateCompatibleDC(_)).Times(0);
    EXPECT_CALL(*api, DeleteObject(_)).Times(0);
    EXPECT_CALL(*api, DeleteDC(_)).Times(0);

    const GridCapture grid = capturer().grab_region_raw(100, 200);
    EXPECT_FALSE(grid.bytes);
    EXPECT_EQ(grid.center, (Rgb{0, 0, 0}));
    EXPECT_EQ(api->live_memory_dcs(), 1u);
    Mock::VerifyAndClearExpectations(api.get());
}

TEST_F(PixelCapturerTest, ACopyFailingOnceIsRetriedWithFreshObjects)
{
    ASSERT_TRUE(capturer().grab_region_raw(100, 200).bytes);
    const win32::Hdc stale_dc = api->made_dcs().back();
    const win32::Hdc screen = api->screen_dc();
    {
        InSequence in_order;
        // The copy through the cached DC fails, and that alone condemns the cached objects: they
        // are replaced before the second copy, which must use a different DC.
        EXPECT_CALL(*api, BitBlt(stale_dc, _, _, _, _, screen, 94, 194, _)).WillOnce(Return(0));
        EXPECT_CALL(*api, DeleteDC(stale_dc));
        EXPECT_CALL(*api, CreateCompatibleDC(screen));
        EXPECT_CALL(*api, BitBlt(Ne(stale_dc), _, _, _, _, screen, 94, 194, _));
        // One release at the very end: both attempts share the same screen DC.
        EXPECT_CALL(*api, ReleaseDC(nullptr, screen));
    }
    const GridCapture grid = capturer().grab_region_raw(100, 200);
    ASSERT_TRUE(grid.bytes);
    EXPECT_EQ(*grid.bytes, expected_grid(100, 200, 6, kPrimary));
    EXPECT_EQ(api->live_memory_dcs(), 1u);
    EXPECT_EQ(api->live_bitmaps(), 1u);
    EXPECT_EQ(api->open_screen_dcs(), 0);
    Mock::VerifyAndClearExpectations(api.get());
}

enum class Failing { BitBlt, GetDIBits, CreateCompatibleDC, CreateCompatibleBitmap };

struct PersistentFailureCase {
    const char* name;
    Failing failing;
    bool copy_attempted;  // the objects were made, the copy itself failed
};
void PrintTo(const PersistentFailureCase& c, std::ostream* os) { *os << c.name; }

class PersistentFailureTest : public PixelCapturerTest,
                              public ::testing::WithParamInterface<PersistentFailureCase> {
protected:
    // Sets defaults, not expectations. They survive the VerifyAndClearExpectations after each
    // call, and an EXPECT_CALL without an action of its own still fails in the chosen way.
    void make_it_fail()
    {
        switch (GetParam().failing) {
        case Failing::BitBlt:
            ON_CALL(*api, BitBlt).WillByDefault(Return(0));
            break;
        case Failing::GetDIBits:
            ON_CALL(*api, GetDIBits).WillByDefault(Return(0));
            break;
        case Failing::CreateCompatibleDC:
            ON_CALL(*api, CreateCompatibleDC).WillByDefault(Return(nullptr));
            break;
        case Failing::CreateCompatibleBitmap:
            ON_CALL(*api, CreateCompatibleBitmap).WillByDefault(Return(nullptr));
            break;
        }
    }
};

TEST_P(PersistentFailureTest, EachCallTriesTwiceReleasesOnceAndGivesNothing)
{
    const PersistentFailureCase& c = GetParam();
    make_it_fail();
    // One copy for the first attempt and one for the retry. Where the DC or bitmap cannot be made,
    // neither attempt gets as far as copying.
    const int blits = c.copy_attempted ? 2 : 0;

    for (int call = 0; call < 3; ++call) {
        SCOPED_TRACE(call);
        // The first attempt of a later call starts from the cache the
        // previous call's second attempt left.
        const bool cached = c.copy_attempted && call > 0;
        const win32::Hdc left_dc = cached ? api->made_dcs().back() : nullptr;
        if (cached) {
            InSequence in_order;
            EXPECT_CALL(*api, BitBlt(left_dc, _, _, _, _, _, _, _, _));
            EXPECT_CALL(*api, DeleteDC(left_dc));
            EXPECT_CALL(*api, BitBlt(Ne(left_dc), _, _, _, _, _, _, _, _));
        } else {
            EXPECT_CALL(*api, BitBlt(_, _, _, _, _, _, _, _, _)).Times(blits);
        }
        // With a cache, the first attempt uses the old DC and the retry alone makes a new one.
        // Without one, both attempts have to ask for a DC.
        EXPECT_CALL(*api, CreateCompatibleDC(_)).Times(cached ? 1 : 2);
        EXPECT_CALL(*api, GetDC(nullptr)).Times(1);
        EXPECT_CALL(*api, ReleaseDC(nullptr, api->screen_dc())).Times(1);

        const GridCapture grid = capturer().grab_region_raw(100, 200);

        EXPECT_FALSE(grid.bytes);
        EXPECT_EQ(grid.center, (Rgb{0, 0, 0}));
        EXPECT_EQ(api->open_screen_dcs(), 0);
        // After a failed copy the second attempt's objects stay cached for the next call. When
        // making them fails nothing is kept, not even a DC whose bitmap could not be made.
        EXPECT_EQ(api->live_memory_dcs(), c.copy_attempted ? 1u : 0u);
        EXPECT_EQ(api->live_bitmaps(), c.copy_attempted ? 1u : 0u);
        Mock::VerifyAndClearExpectations(api.get());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PersistentFailureTest,
    ::testing::Values(PersistentFailureCase{"BitBlt", Failing::BitBlt, true},
                      PersistentFailureCase{"GetDIBits", Failing::GetDIBits, true},
                      PersistentFailureCase{"CreateCompatibleDC", Failing::CreateCompatibleDC, false},
                      PersistentFailureCase{"CreateCompatibleBitmap", Failing::CreateCompatibleBitmap, false}),
    [](const ::testing::TestParamInfo<PersistentFailureCase>& info) { return std::string(info.param.name); });

TEST_F(PixelCapturerTest, ABitmapThatCannotBeMadeTakesItsNewDcWithIt)
{
    {
        InSequence in_order;
        EXPECT_CALL(*api, CreateCompatibleDC(_));
        EXPECT_CALL(*api, CreateCompatibleBitmap(_, _, _)).WillOnce(Return(nullptr));
        // The DC made for the failed attempt is deleted before the retry makes another, or it
        // would leak.
        EXPECT_CALL(*api, DeleteDC(Ne(nullptr)));
        EXPECT_CALL(*api, CreateCompatibleDC(_));
        EXPECT_CALL(*api, CreateCompatibleBitmap(_, _, _));
    }
    // The retry succeeds with objects of its own.
    EXPECT_TRUE(capturer().grab_region_raw(100, 200).bytes);
    // Two DCs were made in all, but one is still alive, which is the retry's.
    ASSERT_EQ(api->made_dcs().size(), 2u);
    EXPECT_EQ(api->live_memory_dcs(), 1u);
    EXPECT_EQ(api->live_bitmaps(), 1u);
    Mock::VerifyAndClearExpectations(api.get());
}

// --- an exception from the screen layer ------------------------------------------

struct ThrowingCase {
    const char* name;
    // Makes one call of the fake throw. It is a plain function pointer, which lambdas without
    // captures convert to.
    void (*arm)(FakeWin32Api& api);
    bool single_pixel;
};
void PrintTo(const ThrowingCase& c, std::ostream* os) { *os << c.name; }

class ThrowingCallTest : public PixelCapturerTest, public ::testing::WithParamInterface<ThrowingCase> {};

TEST_P(ThrowingCallTest, PassesThroughAndLeavesNothingOpen)
{
    GetParam().arm(*api);
    if (GetParam().single_pixel)
        EXPECT_THROW(capturer().get_pixel_color(10, 20), std::bad_alloc);
    else
        EXPECT_THROW(capturer().grab_region_raw(100, 200), std::bad_alloc);
    // Checked while the capturer still exists: the screen DC must be released as the exception
    // passes through, not left to the destructor. The memory objects may wait for it, so they are
    // counted after destroy_capturer().
    EXPECT_EQ(api->open_screen_dcs(), 0);

    destroy_capturer();
    EXPECT_EQ(api->live_memory_dcs(), 0u);
    EXPECT_EQ(api->live_bitmaps(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ThrowingCallTest,
    ::testing::Values(
        // The new memory DC is not in the cache yet.
        ThrowingCase{"CreateCompatibleBitmap",
                     [](FakeWin32Api& api) {
                         ON_CALL(api, CreateCompatibleBitmap).WillByDefault(Throw(std::bad_alloc()));
                     },
                     false},
        // The bitmap is selected into the memory DC while it copies.
        ThrowingCase{"BitBlt",
                     [](FakeWin32Api& api) { ON_CALL(api, BitBlt).WillByDefault(Throw(std::bad_alloc())); },
                     false},
        ThrowingCase{"GetPixel",
                     [](FakeWin32Api& api) { ON_CALL(api, GetPixel).WillByDefault(Throw(std::bad_alloc())); },
                     true}),
    [](const ::testing::TestParamInfo<ThrowingCase>& info) { return std::string(info.param.name); });

// --- pointer and single pixel ---------------------------------------------------

TEST_F(PixelCapturerTest, CursorPositionOrOriginWhenTheQueryFails)
{
    // Negative positions are valid on a monitor left of or above the primary one and must come
    // through unchanged.
    api->set_cursor(-1280, -20);
    EXPECT_EQ(capturer().get_cursor_position(), (ScreenPoint{-1280, -20}));

    EXPECT_CALL(*api, GetCursorPos(_)).WillOnce(Return(0));
    EXPECT_EQ(capturer().get_cursor_position(), (ScreenPoint{0, 0}));
}

struct PixelCase {
    const char* name;
    std::optional<int> x, y;
    bool cursor_ok;
    int px, py;  // the position used
};
void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

class PixelPositionTest : public PixelCapturerTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(PixelPositionTest, TakesBothCoordinatesOrThePointer)
{
    const PixelCase& c = GetParam();
    api->set_cursor(300, 400);
    if (!c.cursor_ok)
        ON_CALL(*api, GetCursorPos).WillByDefault(Return(0));
    EXPECT_CALL(*api, GetPixel(api->screen_dc(), c.px, c.py));
    EXPECT_CALL(*api, ReleaseDC(nullptr, api->screen_dc()));

    const PixelColor pixel = capturer().get_pixel_color(c.x, c.y);

    EXPECT_EQ(pixel.x, c.px);
    EXPECT_EQ(pixel.y, c.py);
    // The colour has to come from the position reported, so a pixel read in one place and labelled
    // with another fails.
    EXPECT_EQ(pixel.color, FakeWin32Api::pattern(c.px, c.py));
}

// A lone coordinate is not mixed with the pointer's: x = 5 without y gives 300, 400, not 5, 400.
// If the pointer query fails as well, the origin is used and its pixel is still read.
INSTANTIATE_TEST_SUITE_P(
    Positions, PixelPositionTest,
    ::testing::Values(PixelCase{"Both", 5, 7, true, 5, 7},
                      PixelCase{"OnlyXIsDropped", 5, std::nullopt, true, 300, 400},
                      PixelCase{"OnlyYIsDropped", std::nullopt, 7, true, 300, 400},
                      PixelCase{"Neither", std::nullopt, std::nullopt, true, 300, 400},
                      PixelCase{"PointerQueryFails", 5, std::nullopt, false, 0, 0}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

TEST_F(PixelCapturerTest, ColorrefIsRedLowestAndInvalidReadsBlack)
{
    // A COLORREF keeps red in its lowest byte, so 0x00332211 is red 0x11, green 0x22, blue 0x33.
    // 0xFFFFFFFF is GetPixel's error value; taking its low three bytes would give white, so it
    // must be recognised before unpacking.
    struct {
        std::uint32_t colorref;
        Rgb expected;
    } const cases[] = {
        {0x00332211, {0x11, 0x22, 0x33}},
        {0x00FFFFFF, {255, 255, 255}},
        {0xFFFFFFFF, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_CALL(*api, GetPixel(_, 10, 20)).WillOnce(Return(c.colorref));
        EXPECT_CALL(*api, ReleaseDC(nullptr, api->screen_dc()));
        const PixelColor pixel = capturer().get_pixel_color(10, 20);
        EXPECT_EQ(pixel.color, c.expected) << std::hex << c.colorref;
        EXPECT_EQ(pixel.x, 10);
        EXPECT_EQ(pixel.y, 20);
        Mock::VerifyAndClearExpectations(api.get());
    }
    EXPECT_EQ(api->open_screen_dcs(), 0);
}

TEST_F(PixelCapturerTest, SinglePixelWithoutScreenDcIsBlackAtThePositionUsed)
{
    // Without a screen DC there is no pixel to read and nothing to release, yet the position asked
    // for is still reported.
    EXPECT_CALL(*api, GetDC(nullptr)).WillOnce(Return(nullptr));
    EXPECT_CALL(*api, GetPixel(_, _, _)).Times(0);
    EXPECT_CALL(*api, ReleaseDC(_, _)).Times(0);
    const PixelColor pixel = capturer().get_pixel_color(10, 20);
    EXPECT_EQ(pixel.x, 10);
    EXPECT_EQ(pixel.y, 20);
    EXPECT_EQ(pixel.color, (Rgb{0, 0, 0}));
}

// --- construction ------------------------------------------------------------

struct DpiCase {
    const char* name;
    std::optional<std::int32_t> shcore_answer;  // none: shcore cannot be called
    bool fallback;
};
void PrintTo(const DpiCase& c, std::ostream* os) { *os << c.name; }

class DpiAwarenessTest : public PixelCapturerTest, public ::testing::WithParamInterface<DpiCase> {};

TEST_P(DpiAwarenessTest, AsksShcoreOnceAndFallsBackOnlyWhenItCannotBeCalled)
{
    const DpiCase& c = GetParam();
    // An error code such as AccessDenied is still an answer, so it must not lead to the older
    // call; an empty optional alone does.
    EXPECT_CALL(*api, SetProcessDpiAwareness(2)).WillOnce(Return(c.shcore_answer));
    if (c.fallback)
        EXPECT_CALL(*api, SetProcessDPIAware()).WillOnce(Return(0));  // its failure changes nothing
    else
        EXPECT_CALL(*api, SetProcessDPIAware()).Times(0);

    // This first call runs the constructor, after the expectations are set. The capture that
    // follows uses the same object, so it also shows that awareness is not asked for again and
    // that no answer stops captures.
    capturer();
    EXPECT_TRUE(capturer().grab_region_raw(100, 200).bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DpiAwarenessTest,
    ::testing::Values(DpiCase{"Ok", 0, false},
                      DpiCase{"AccessDenied", static_cast<std::int32_t>(0x80070005u), false},
                      DpiCase{"ShcoreMissing", std::nullopt, true}),
    [](const ::testing::TestParamInfo<DpiCase>& info) { return std::string(info.param.name); });

TEST(PixelCapturerConstruction, NothingToBindFailsConstruction)
{
    // A null layer is refused at construction, so a capturer without one never reaches its first
    // capture.
    EXPECT_THROW(PixelCapturer(std::shared_ptr<Win32Api>()), std::invalid_argument);
}

}  // namespace
