#pragma once

#include <cstdint>
#include <memory>
#include <optional>

// The screen operations the capturer asks of the platform, shaped like the
// Windows functions they stand for. Handles are opaque and pointer-sized;
// this header needs no <windows.h>, so the capturer compiles anywhere.
namespace win32 {

struct WindowTag;
struct DcTag;
struct BitmapTag;

using Hwnd = WindowTag*;
using Hdc = DcTag*;
using Hbitmap = BitmapTag*;
using Hgdiobj = void*;  // any GDI object; a bitmap converts to it

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Laid out exactly like the Windows BITMAPINFOHEADER (40 bytes).
struct BitmapInfoHeader {
    std::uint32_t biSize = 0;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 0;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40, "BITMAPINFOHEADER is 40 bytes");

}  // namespace win32

class Win32Api {
public:
    virtual ~Win32Api() = default;

    // user32
    virtual std::int32_t GetCursorPos(win32::Point* point) = 0;
    virtual win32::Hdc GetDC(win32::Hwnd window) = 0;
    virtual std::int32_t ReleaseDC(win32::Hwnd window, win32::Hdc dc) = 0;
    virtual std::int32_t SetProcessDPIAware() = 0;

    // gdi32
    virtual win32::Hdc CreateCompatibleDC(win32::Hdc dc) = 0;
    virtual win32::Hbitmap CreateCompatibleBitmap(win32::Hdc dc, std::int32_t width, std::int32_t height) = 0;
    virtual win32::Hgdiobj SelectObject(win32::Hdc dc, win32::Hgdiobj object) = 0;
    virtual std::int32_t PatBlt(win32::Hdc dc, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, std::uint32_t rop) = 0;
    virtual std::int32_t BitBlt(win32::Hdc dst, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, win32::Hdc src, std::int32_t src_x, std::int32_t src_y,
                                std::uint32_t rop) = 0;
    virtual std::int32_t GetDIBits(win32::Hdc dc, win32::Hbitmap bitmap, std::uint32_t start,
                                   std::uint32_t lines, void* bits, win32::BitmapInfoHeader* header,
                                   std::uint32_t usage) = 0;
    virtual std::int32_t DeleteObject(win32::Hgdiobj object) = 0;
    virtual std::int32_t DeleteDC(win32::Hdc dc) = 0;
    virtual std::uint32_t GetPixel(win32::Hdc dc, std::int32_t x, std::int32_t y) = 0;

    // shcore, loaded at run time: no value when the call cannot be made at
    // all (library or function missing); otherwise its result code.
    virtual std::optional<std::int32_t> SetProcessDpiAwareness(std::int32_t awareness) = 0;
};

// The platform's own layer: GDI on Windows, X11 elsewhere.
std::shared_ptr<Win32Api> make_default_win32_api();
