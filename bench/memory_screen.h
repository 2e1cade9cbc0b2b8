/*
 * Stands in for a real screen by computing its pixels on demand, so no frame is stored anywhere.
 * Device contexts and bitmaps are handed to one MemoryGdi, which must have issued the handles it
 * is given back. A screen copy reaches BitBlt, which lends MemoryGdi the screen's bounds and a
 * reader for the pixels; GetDIBits then goes to the same MemoryGdi. The pointer is separate state
 * and changes only through move_pointer.
 */
#pragma once

#include <cstdint>
#include <cstring>

#include "capture/memory_gdi.h"
#include "capture/win32_api.h"
#include "capture/win32_constants.h"
#include "x11_test_screen.h"

namespace bench {

// The screen operations over process memory: the pointer where the
// benchmark puts it, the pixels of X11TestScreen::pattern. Costs what the capturer
// and its caller do themselves, without any request to a server.
class MemoryScreen final : public Win32Api {
public:
    void move_pointer(int x, int y) { _pointer = {x, y}; }

    std::int32_t GetCursorPos(win32::Point* point) override
    {
        *point = _pointer;
        return 1;
    }
    // Only the null window, meaning the whole screen, has a device context here.
    win32::Hdc GetDC(win32::Hwnd window) override { return window ? nullptr : _gdi.open_screen_dc(); }
    std::int32_t ReleaseDC(win32::Hwnd, win32::Hdc dc) override { return _gdi.close_screen_dc(dc) ? 1 : 0; }
    std::int32_t SetProcessDPIAware() override { return 1; }
    win32::Hdc CreateCompatibleDC(win32::Hdc dc) override { return _gdi.create_dc(dc); }
    win32::Hbitmap CreateCompatibleBitmap(win32::Hdc dc, std::int32_t width, std::int32_t height) override
    {
        return _gdi.create_bitmap(dc, width, height);
    }
    win32::Hgdiobj SelectObject(win32::Hdc dc, win32::Hgdiobj object) override { return _gdi.select(dc, object); }
    std::int32_t PatBlt(win32::Hdc dc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        std::uint32_t rop) override
    {
        return _gdi.pat_blt(dc, x, y, width, height, rop);
    }
    std::int32_t BitBlt(win32::Hdc dst, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        win32::Hdc src, std::int32_t src_x, std::int32_t src_y, std::uint32_t rop) override
    {
        // The bounds are the size with_own_xvfb gives its server, so a walk over the screen fits
        // both alike.
        return _gdi.blit_from_screen(dst, x, y, width, height, src, src_x, src_y, rop,
                                     {0, 0, kScreenWidth, kScreenHeight}, _reader);
    }
    std::int32_t GetDIBits(win32::Hdc dc, win32::Hbitmap bitmap, std::uint32_t start, std::uint32_t lines,
                           void* bits, win32::BitmapInfoHeader* header, std::uint32_t usage) override
    {
        return _gdi.get_dibits(dc, bitmap, start, lines, bits, header, usage);
    }
    std::int32_t DeleteObject(win32::Hgdiobj object) override { return _gdi.delete_object(object); }
    std::int32_t DeleteDC(win32::Hdc dc) override { return _gdi.delete_dc(dc); }
    // CLR_INVALID is GetPixel's failure value, so single pixels cannot be read this way.
    std::uint32_t GetPixel(win32::Hdc, std::int32_t, std::int32_t) override { return win32::CLR_INVALID; }
    std::optional<std::int32_t> SetProcessDpiAwareness(std::int32_t) override { return std::nullopt; }

private:
    static bool read(const MemoryGdi::Rect& area, std::uint8_t* dst, std::size_t stride)
    {
        for (int row = 0; row < area.height; ++row)
            for (int col = 0; col < area.width; ++col) {
                // The area is in screen coordinates while dst starts at its top left corner, hence
                // the offset.
                const Rgb c = X11TestScreen::pattern(area.x + col, area.y + row);
                // The stride is in bytes: with a stride of 52, row 2 and column 3 land at 2 * 52 +
                // 3 * 4 = 116.
                std::uint8_t* px = dst + row * stride + static_cast<std::size_t>(col) * 4;
                // Blue comes first and the fourth byte stays 0, the layout of a 32-bit Windows
                // bitmap.
                px[0] = static_cast<std::uint8_t>(c.b);
                px[1] = static_cast<std::uint8_t>(c.g);
                px[2] = static_cast<std::uint8_t>(c.r);
                px[3] = 0;
            }
        return true;
    }

    // The pointer is at 0, 0 until move_pointer is first called.
    win32::Point _pointer{};
    MemoryGdi _gdi;
    // Built from read once, with the object; read is static and needs no instance.
    const MemoryGdi::ScreenReader _reader = read;
};

}  // namespace bench
