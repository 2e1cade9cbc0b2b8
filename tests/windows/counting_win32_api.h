#pragma once

#include "capture/gdi_win32_api.h"

#include <cstdint>
#include <optional>
#include <vector>

// The real GDI layer, counting the calls that pass through it. GDI keeps
// its own count of a process's objects, but under Wine it always reads 0.
class CountingWin32Api final : public Win32Api {
public:
    struct Counts {
        int get_dc = 0;
        int release_dc = 0;
        int create_dc = 0;
        int create_bitmap = 0;
        int delete_object = 0;
        int delete_dc = 0;
        int set_process_dpi_aware = 0;
    };

    Counts counts;
    // What each SetProcessDpiAwareness call answered, in order.
    std::vector<std::optional<std::int32_t>> dpi_awareness_answers;

    std::int32_t GetCursorPos(win32::Point* point) override { return _real.GetCursorPos(point); }
    win32::Hdc GetDC(win32::Hwnd window) override
    {
        ++counts.get_dc;
        return _real.GetDC(window);
    }
    std::int32_t ReleaseDC(win32::Hwnd window, win32::Hdc dc) override
    {
        ++counts.release_dc;
        return _real.ReleaseDC(window, dc);
    }
    std::int32_t SetProcessDPIAware() override
    {
        ++counts.set_process_dpi_aware;
        return _real.SetProcessDPIAware();
    }
    win32::Hdc CreateCompatibleDC(win32::Hdc dc) override
    {
        ++counts.create_dc;
        return _real.CreateCompatibleDC(dc);
    }
    win32::Hbitmap CreateCompatibleBitmap(win32::Hdc dc, std::int32_t width, std::int32_t height) override
    {
        ++counts.create_bitmap;
        return _real.CreateCompatibleBitmap(dc, width, height);
    }
    win32::Hgdiobj SelectObject(win32::Hdc dc, win32::Hgdiobj object) override
    {
        return _real.SelectObject(dc, object);
    }
    std::int32_t PatBlt(win32::Hdc dc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        std::uint32_t rop) override
    {
        return _real.PatBlt(dc, x, y, width, height, rop);
    }
    std::int32_t BitBlt(win32::Hdc dst, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        win32::Hdc src, std::int32_t src_x, std::int32_t src_y, std::uint32_t rop) override
    {
        return _real.BitBlt(dst, x, y, width, height, src, src_x, src_y, rop);
    }
    std::int32_t GetDIBits(win32::Hdc dc, win32::Hbitmap bitmap, std::uint32_t start, std::uint32_t lines,
                           void* bits, win32::BitmapInfoHeader* header, std::uint32_t usage) override
    {
        return _real.GetDIBits(dc, bitmap, start, lines, bits, header, usage);
    }
    std::int32_t DeleteObject(win32::Hgdiobj object) override
    {
        ++counts.delete_object;
        return _real.DeleteObject(object);
    }
    std::int32_t DeleteDC(win32::Hdc dc) override
    {
        ++counts.delete_dc;
        return _real.DeleteDC(dc);
    }
    std::uint32_t GetPixel(win32::Hdc dc, std::int32_t x, std::int32_t y) override
    {
        return _real.GetPixel(dc, x, y);
    }
    std::optional<std::int32_t> SetProcessDpiAwareness(std::int32_t awareness) override
    {
        dpi_awareness_answers.push_back(_real.SetProcessDpiAwareness(awareness));
        return dpi_awareness_answers.back();
    }

private:
    GdiWin32Api _real;
};
