/*
 * Relays screen calls to another Win32Api object and hands the results straight back, adding no
 * state or error handling of its own. A subclass overrides the calls it wants to observe and
 * reaches the wrapped layer through the base version, so several such layers can be stacked.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "capture/win32_api.h"

// Hands every screen operation to another layer. A layer that counts or
// times some of them overrides just those and calls through.
class ForwardingWin32Api : public Win32Api {
public:
    // The layer must not be null, because the methods below use the pointer without checking it.
    explicit ForwardingWin32Api(std::shared_ptr<Win32Api> inner) : _inner(std::move(inner)) {}

    std::int32_t GetCursorPos(win32::Point* point) override { return _inner->GetCursorPos(point); }
    win32::Hdc GetDC(win32::Hwnd window) override { return _inner->GetDC(window); }
    std::int32_t ReleaseDC(win32::Hwnd window, win32::Hdc dc) override { return _inner->ReleaseDC(window, dc); }
    std::int32_t SetProcessDPIAware() override { return _inner->SetProcessDPIAware(); }
    win32::Hdc CreateCompatibleDC(win32::Hdc dc) override { return _inner->CreateCompatibleDC(dc); }
    win32::Hbitmap CreateCompatibleBitmap(win32::Hdc dc, std::int32_t width, std::int32_t height) override
    {
        return _inner->CreateCompatibleBitmap(dc, width, height);
    }
    win32::Hgdiobj SelectObject(win32::Hdc dc, win32::Hgdiobj object) override
    {
        return _inner->SelectObject(dc, object);
    }
    std::int32_t PatBlt(win32::Hdc dc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        std::uint32_t rop) override
    {
        return _inner->PatBlt(dc, x, y, width, height, rop);
    }
    std::int32_t BitBlt(win32::Hdc dst, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        win32::Hdc src, std::int32_t src_x, std::int32_t src_y, std::uint32_t rop) override
    {
        return _inner->BitBlt(dst, x, y, width, height, src, src_x, src_y, rop);
    }
    std::int32_t GetDIBits(win32::Hdc dc, win32::Hbitmap bitmap, std::uint32_t start, std::uint32_t lines,
                           void* bits, win32::BitmapInfoHeader* header, std::uint32_t usage) override
    {
        // The caller's own buffer and header pointers go through, so whatever the inner layer
        // writes lands directly in the caller's memory.
        return _inner->GetDIBits(dc, bitmap, start, lines, bits, header, usage);
    }
    std::int32_t DeleteObject(win32::Hgdiobj object) override { return _inner->DeleteObject(object); }
    std::int32_t DeleteDC(win32::Hdc dc) override { return _inner->DeleteDC(dc); }
    std::uint32_t GetPixel(win32::Hdc dc, std::int32_t x, std::int32_t y) override
    {
        return _inner->GetPixel(dc, x, y);
    }
    std::optional<std::int32_t> SetProcessDpiAwareness(std::int32_t awareness) override
    {
        // An empty optional is passed on as it is, so a caller can still tell it from a returned
        // zero.
        return _inner->SetProcessDpiAwareness(awareness);
    }

private:
    // Shared ownership keeps the wrapped layer alive as long as this object, while a test may hold
    // its own pointer to it.
    std::shared_ptr<Win32Api> _inner;
};
