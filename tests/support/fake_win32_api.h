#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "capture/memory_gdi.h"
#include "capture/win32_api.h"
#include "core/rgb.h"

// The screen operations over memory, for tests. Every call is a mock method
// whose default action is a working GDI stand-in: memory DCs and bitmaps,
// a scripted screen and pointer. Expectations check the calls and their
// order; a WillOnce/WillRepeatedly makes any call fail. Wrap it in
// testing::NiceMock unless every call is expected.
class FakeWin32Api : public Win32Api {
public:
    using Screen = std::function<Rgb(int x, int y)>;

    // A 1920 x 1080 screen at (0, 0) showing pattern(); pointer at (0, 0).
    FakeWin32Api();

    MOCK_METHOD(std::int32_t, GetCursorPos, (win32::Point * point), (override));
    MOCK_METHOD(win32::Hdc, GetDC, (win32::Hwnd window), (override));
    MOCK_METHOD(std::int32_t, ReleaseDC, (win32::Hwnd window, win32::Hdc dc), (override));
    MOCK_METHOD(std::int32_t, SetProcessDPIAware, (), (override));
    MOCK_METHOD(win32::Hdc, CreateCompatibleDC, (win32::Hdc dc), (override));
    MOCK_METHOD(win32::Hbitmap, CreateCompatibleBitmap, (win32::Hdc dc, std::int32_t width, std::int32_t height),
                (override));
    MOCK_METHOD(win32::Hgdiobj, SelectObject, (win32::Hdc dc, win32::Hgdiobj object), (override));
    MOCK_METHOD(std::int32_t, PatBlt,
                (win32::Hdc dc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                 std::uint32_t rop),
                (override));
    MOCK_METHOD(std::int32_t, BitBlt,
                (win32::Hdc dst, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                 win32::Hdc src, std::int32_t src_x, std::int32_t src_y, std::uint32_t rop),
                (override));
    MOCK_METHOD(std::int32_t, GetDIBits,
                (win32::Hdc dc, win32::Hbitmap bitmap, std::uint32_t start, std::uint32_t lines, void* bits,
                 win32::BitmapInfoHeader* header, std::uint32_t usage),
                (override));
    MOCK_METHOD(std::int32_t, DeleteObject, (win32::Hgdiobj object), (override));
    MOCK_METHOD(std::int32_t, DeleteDC, (win32::Hdc dc), (override));
    MOCK_METHOD(std::uint32_t, GetPixel, (win32::Hdc dc, std::int32_t x, std::int32_t y), (override));
    MOCK_METHOD(std::optional<std::int32_t>, SetProcessDpiAwareness, (std::int32_t awareness), (override));

    // The virtual screen: copies read only what lies inside `area`, like GDI.
    void set_screen(MemoryGdi::Rect area, Screen pixel);
    void set_cursor(int x, int y) { _cursor = {x, y}; }

    // A distinct colour for every pixel near the origin, any sign.
    static Rgb pattern(int x, int y);

    std::size_t live_memory_dcs() const { return _gdi.live_dcs(); }
    std::size_t live_bitmaps() const { return _gdi.live_bitmaps(); }
    int open_screen_dcs() const { return _gdi.open_screen_dcs(); }
    // The screen DC handle GetDC hands out.
    win32::Hdc screen_dc() const { return _gdi.screen_dc(); }
    // Every memory DC and bitmap made so far, oldest first.
    const std::vector<win32::Hdc>& made_dcs() const { return _made_dcs; }
    const std::vector<win32::Hbitmap>& made_bitmaps() const { return _made_bitmaps; }

private:
    bool _read_screen(const MemoryGdi::Rect& area, std::uint8_t* dst, std::size_t stride) const;

    MemoryGdi _gdi;
    std::vector<win32::Hdc> _made_dcs;
    std::vector<win32::Hbitmap> _made_bitmaps;
    MemoryGdi::Rect _area{0, 0, 1920, 1080};
    Screen _pixel;
    win32::Point _cursor;
    MemoryGdi::ScreenReader _reader;
};
