/*
 * Backs a mocked Win32 API with an in-memory GDI and a screen given as a function from coordinates
 * to colour. The constructor installs the behaviour as ON_CALL defaults, which a test can override
 * call by call. Drawing calls go to _gdi, and BitBlt fetches screen content through _reader.
 * BitBlt and GetPixel look up the area and the colour function at call time, so set_screen also
 * affects device contexts that are already open.
 */
#include "fake_win32_api.h"

#include "capture/win32_constants.h"

using ::testing::_;

FakeWin32Api::FakeWin32Api() : _pixel(&FakeWin32Api::pattern)
{
    // This and the lambdas below capture this, so they are valid only while the object stays at
    // its address.
    _reader = [this](const MemoryGdi::Rect& area, std::uint8_t* dst, std::size_t stride) {
        return _read_screen(area, dst, stride);
    };

    ON_CALL(*this, GetCursorPos).WillByDefault([this](win32::Point* point) {
        *point = _cursor;
        return 1;
    });
    // Only the null window, meaning the whole screen, has a device context here.
    ON_CALL(*this, GetDC).WillByDefault([this](win32::Hwnd window) {
        return window ? nullptr : _gdi.open_screen_dc();
    });
    ON_CALL(*this, ReleaseDC).WillByDefault([this](win32::Hwnd window, win32::Hdc dc) {
        return !window && _gdi.close_screen_dc(dc) ? 1 : 0;
    });
    ON_CALL(*this, SetProcessDPIAware).WillByDefault(::testing::Return(1));
    ON_CALL(*this, SetProcessDpiAwareness).WillByDefault(::testing::Return(std::optional<std::int32_t>(0)));
    // Only successful creations are recorded, and DeleteDC does not take them out again; bitmaps
    // are handled alike.
    ON_CALL(*this, CreateCompatibleDC).WillByDefault([this](win32::Hdc dc) {
        const win32::Hdc made = _gdi.create_dc(dc);
        if (made)
            _made_dcs.push_back(made);
        return made;
    });
    ON_CALL(*this, CreateCompatibleBitmap).WillByDefault([this](win32::Hdc dc, std::int32_t w, std::int32_t h) {
        const win32::Hbitmap made = _gdi.create_bitmap(dc, w, h);
        if (made)
            _made_bitmaps.push_back(made);
        return made;
    });
    ON_CALL(*this, SelectObject).WillByDefault([this](win32::Hdc dc, win32::Hgdiobj object) {
        return _gdi.select(dc, object);
    });
    ON_CALL(*this, PatBlt).WillByDefault(
        [this](win32::Hdc dc, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::uint32_t rop) {
            return _gdi.pat_blt(dc, x, y, w, h, rop);
        });
    ON_CALL(*this, BitBlt).WillByDefault([this](win32::Hdc dst, std::int32_t x, std::int32_t y, std::int32_t w,
                                                std::int32_t h, win32::Hdc src, std::int32_t sx, std::int32_t sy,
                                                std::uint32_t rop) {
        return _gdi.blit_from_screen(dst, x, y, w, h, src, sx, sy, rop, _area, _reader);
    });
    ON_CALL(*this, GetDIBits)
        .WillByDefault([this](win32::Hdc dc, win32::Hbitmap bitmap, std::uint32_t start, std::uint32_t lines,
                              void* bits, win32::BitmapInfoHeader* header, std::uint32_t usage) {
            return _gdi.get_dibits(dc, bitmap, start, lines, bits, header, usage);
        });
    ON_CALL(*this, DeleteObject).WillByDefault([this](win32::Hgdiobj object) { return _gdi.delete_object(object); });
    ON_CALL(*this, DeleteDC).WillByDefault([this](win32::Hdc dc) { return _gdi.delete_dc(dc); });
    ON_CALL(*this, GetPixel).WillByDefault([this](win32::Hdc dc, std::int32_t x, std::int32_t y) {
        // Works for screens left of or above the origin: with x -1920 and width 1920, pixel -1 is
        // inside (1919 < 1920) and pixel 0 is not.
        const bool inside = x >= _area.x && y >= _area.y && x - _area.x < _area.width && y - _area.y < _area.height;
        if (!_gdi.is_screen_dc(dc) || !inside)
            return win32::CLR_INVALID;
        const Rgb c = _pixel(x, y);
        // A COLORREF has red in its lowest byte: r 1, g 2, b 3 gives 0x00030201.
        return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
               static_cast<std::uint32_t>(c.b) << 16;
    });
}

void FakeWin32Api::set_screen(MemoryGdi::Rect area, Screen pixel)
{
    _area = area;
    _pixel = std::move(pixel);
}

Rgb FakeWin32Api::pattern(int x, int y)
{
    // Colours encode the position, so a shifted or flipped copy shows: (10, 20) gives 10, 20, 137.
    // The mask keeps negative coordinates in range, -1 becoming 255, and the pattern repeats every
    // 256 pixels.
    return {x & 0xFF, y & 0xFF, (3 * x + 5 * y + 7) & 0xFF};
}

bool FakeWin32Api::_read_screen(const MemoryGdi::Rect& area, std::uint8_t* dst, std::size_t stride) const
{
    for (int row = 0; row < area.height; ++row) {
        // Rows advance by stride, which may exceed width * 4; bytes between rows stay untouched.
        std::uint8_t* out = dst + static_cast<std::size_t>(row) * stride;
        for (int col = 0; col < area.width; ++col, out += 4) {
            const Rgb c = _pixel(area.x + col, area.y + row);
            // Bytes go out as blue, green, red and a zero, the order of a 32-bit DIB.
            out[0] = static_cast<std::uint8_t>(c.b);
            out[1] = static_cast<std::uint8_t>(c.g);
            out[2] = static_cast<std::uint8_t>(c.r);
            out[3] = 0;
        }
    }
    return true;
}
