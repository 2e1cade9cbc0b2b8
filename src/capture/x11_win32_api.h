#pragma once

#include <cstddef>
#include <cstdint>

#include "capture/memory_gdi.h"
#include "capture/win32_api.h"

struct xcb_connection_t;

// The screen operations over X11, for the Linux build. The screen DC is the
// root window of the whole virtual desktop (every monitor), in root
// coordinates; memory DCs and bitmaps live in process memory. Each copy is
// one GetImage of the part of the square that lies on the root, so pixels
// off the root read black, as GDI leaves them. Only a root of 32-bit
// blue-green-red pixels can be read; on any other the screen DC is refused.
//
// A pointer query that follows a copy around the pointer also asks for the
// pixels where the next copy will likely be: where the last one was, moved
// on as the pointer last moved. The server reads them right after the
// pointer, so a copy that lands inside them takes that reply and costs no
// round trip of its own; any other copy asks afresh.
class X11Win32Api final : public Win32Api {
public:
    // Opens a connection of its own to $DISPLAY: the toolkit's connection
    // would wake its event thread on every reply.
    X11Win32Api();
    // Works over a connection the caller keeps open, on one of its screens;
    // the layer selects root resizes on it and takes every event it queues.
    X11Win32Api(xcb_connection_t* connection, int screen_number);
    ~X11Win32Api() override;

    X11Win32Api(const X11Win32Api&) = delete;
    X11Win32Api& operator=(const X11Win32Api&) = delete;

    std::int32_t GetCursorPos(win32::Point* point) override;
    win32::Hdc GetDC(win32::Hwnd window) override;
    std::int32_t ReleaseDC(win32::Hwnd window, win32::Hdc dc) override;
    std::int32_t SetProcessDPIAware() override;
    win32::Hdc CreateCompatibleDC(win32::Hdc dc) override;
    win32::Hbitmap CreateCompatibleBitmap(win32::Hdc dc, std::int32_t width, std::int32_t height) override;
    win32::Hgdiobj SelectObject(win32::Hdc dc, win32::Hgdiobj object) override;
    std::int32_t PatBlt(win32::Hdc dc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        std::uint32_t rop) override;
    std::int32_t BitBlt(win32::Hdc dst, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        win32::Hdc src, std::int32_t src_x, std::int32_t src_y, std::uint32_t rop) override;
    std::int32_t GetDIBits(win32::Hdc dc, win32::Hbitmap bitmap, std::uint32_t start, std::uint32_t lines,
                           void* bits, win32::BitmapInfoHeader* header, std::uint32_t usage) override;
    std::int32_t DeleteObject(win32::Hgdiobj object) override;
    std::int32_t DeleteDC(win32::Hdc dc) override;
    std::uint32_t GetPixel(win32::Hdc dc, std::int32_t x, std::int32_t y) override;
    std::optional<std::int32_t> SetProcessDpiAwareness(std::int32_t awareness) override;

    std::size_t live_memory_dcs() const { return _gdi.live_dcs(); }
    std::size_t live_bitmaps() const { return _gdi.live_bitmaps(); }
    int open_screen_dcs() const { return _gdi.open_screen_dcs(); }

private:
    void _attach(int screen_number);
    bool _read_root_size();
    void _note_root_events(bool read_socket);
    bool _read_root(const MemoryGdi::Rect& area, std::uint8_t* dst, std::size_t stride);
    // Sends a GetImage of `area` (on the root) and returns its sequence.
    unsigned int _ask_image(const MemoryGdi::Rect& area);
    // Waits for the image asked for `asked` and copies `area` (inside it) out.
    bool _take_image(unsigned int sequence, const MemoryGdi::Rect& asked, const MemoryGdi::Rect& area,
                     std::uint8_t* dst, std::size_t stride);
    void _ask_ahead();
    bool _take_ahead(const MemoryGdi::Rect& area, std::uint8_t* dst, std::size_t stride);
    void _drop_ahead();

    xcb_connection_t* _conn = nullptr;
    bool _owns_connection = false;
    std::uint32_t _root = 0;
    bool _connected = false;
    bool _readable = false;  // root pixels are 32-bit blue, green, red, unused
    int _root_width = 0;
    int _root_height = 0;
    bool _root_resized = false;  // since the size was last read
    bool _image_read = false;    // by the copy under way

    // What asking ahead goes by: the last two pointer readings, and the
    // square of the last copy, which matters if it came right after a
    // pointer query and held the pointer.
    win32::Point _pointer{};
    win32::Point _pointer_move{};
    bool _pointer_known = false;
    bool _pointer_just_read = false;  // and no copy since
    bool _copy_around_pointer = false;
    MemoryGdi::Rect _last_copy{};
    // The pixels asked for with the pointer, until the next copy.
    bool _ahead_pending = false;
    unsigned int _ahead_sequence = 0;
    MemoryGdi::Rect _ahead_area{};
    MemoryGdi _gdi;
    const MemoryGdi::ScreenReader _reader = [this](const MemoryGdi::Rect& area, std::uint8_t* dst,
                                                   std::size_t stride) {
        return _take_ahead(area, dst, stride) || _read_root(area, dst, stride);
    };
};
