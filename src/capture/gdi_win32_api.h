#pragma once

#include "capture/win32_api.h"

// The screen operations on Windows: user32 and gdi32 called directly,
// shcore loaded at run time. Built only where _WIN32 is defined.
class GdiWin32Api final : public Win32Api {
public:
    std::int32_t GetCursorPos(win32::Point* point) override;
    win32::Hdc GetDC(win32::Hwnd window) override;
    std::int32_t ReleaseDC(win32::Hwnd window, win32::Hdc dc) override;
    std::int32_t SetProcessDPIAware() override;
    win32::Hdc CreateCompatibleDC(win32::Hdc dc) override;
    win32::Hbitmap CreateCompatibleBitmap(win32::Hdc dc, std::int32_t width, std::int32_t height) override;
    win32::Hgdiobj SelectObject(win32::Hdc dc, win32::Hgdiobj object) override;
    std::int32_t PatBlt(win32::Hdc dc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        std::uint32_t rop) override;
    // The source is the screen DC: only the part of the square on the
    // virtual screen is copied, at its offset.
    std::int32_t BitBlt(win32::Hdc dst, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        win32::Hdc src, std::int32_t src_x, std::int32_t src_y, std::uint32_t rop) override;
    std::int32_t GetDIBits(win32::Hdc dc, win32::Hbitmap bitmap, std::uint32_t start, std::uint32_t lines,
                           void* bits, win32::BitmapInfoHeader* header, std::uint32_t usage) override;
    std::int32_t DeleteObject(win32::Hgdiobj object) override;
    std::int32_t DeleteDC(win32::Hdc dc) override;
    std::uint32_t GetPixel(win32::Hdc dc, std::int32_t x, std::int32_t y) override;
    std::optional<std::int32_t> SetProcessDpiAwareness(std::int32_t awareness) override;
};
