/*
 * Sits between a capturer and the real Windows calls and keeps tallies that a test can read
 * afterwards. The counting overrides raise their counter first and then pass the call on
 * unchanged, so attempts that fail count too. The awareness call instead stores its answer after
 * forwarding, because there the result matters. Counters start at zero per instance and are never
 * reset here.
 */
#pragma once

#include "capture/gdi_win32_api.h"
#include "forwarding_win32_api.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The real GDI layer, counting the calls that pass through it. GDI keeps
// its own count of a process's objects, but under Wine it always reads 0.
class CountingWin32Api final : public ForwardingWin32Api {
public:
    // Comparing a create counter with its delete counter shows whether objects are reused or still
    // held; delete_object covers any GDI object, not only bitmaps.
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

    CountingWin32Api() : ForwardingWin32Api(std::make_shared<GdiWin32Api>()) {}

    win32::Hdc GetDC(win32::Hwnd window) override
    {
        ++counts.get_dc;
        return ForwardingWin32Api::GetDC(window);
    }
    std::int32_t ReleaseDC(win32::Hwnd window, win32::Hdc dc) override
    {
        ++counts.release_dc;
        return ForwardingWin32Api::ReleaseDC(window, dc);
    }
    std::int32_t SetProcessDPIAware() override
    {
        ++counts.set_process_dpi_aware;
        return ForwardingWin32Api::SetProcessDPIAware();
    }
    win32::Hdc CreateCompatibleDC(win32::Hdc dc) override
    {
        ++counts.create_dc;
        return ForwardingWin32Api::CreateCompatibleDC(dc);
    }
    win32::Hbitmap CreateCompatibleBitmap(win32::Hdc dc, std::int32_t width, std::int32_t height) override
    {
        ++counts.create_bitmap;
        return ForwardingWin32Api::CreateCompatibleBitmap(dc, width, height);
    }
    std::int32_t DeleteObject(win32::Hgdiobj object) override
    {
        ++counts.delete_object;
        return ForwardingWin32Api::DeleteObject(object);
    }
    std::int32_t DeleteDC(win32::Hdc dc) override
    {
        ++counts.delete_dc;
        return ForwardingWin32Api::DeleteDC(dc);
    }
    std::optional<std::int32_t> SetProcessDpiAwareness(std::int32_t awareness) override
    {
        // The answer is kept before it is returned; an empty optional is stored as well, so the
        // vector's length equals the number of answered calls.
        dpi_awareness_answers.push_back(ForwardingWin32Api::SetProcessDpiAwareness(awareness));
        return dpi_awareness_answers.back();
    }
};
