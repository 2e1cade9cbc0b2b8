/*
 * Answers the capturer's screen calls on an X11 display: DCs and bitmaps live in a MemoryGdi, and
 * pixels come from the root window through xcb image requests. A pointer read can also request a
 * guess at the next square, so that the copy after it may find its reply already on the way. At
 * most one such request is pending, and it is taken or dropped before another is sent. The root
 * size is cached; once an event shows a different one, copies are refused until the size is read
 * again, as creating a memory DC does.
 */
#include "capture/x11_win32_api.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "capture/win32_constants.h"

namespace {

// The pixel layout the grid bytes are made of: little-endian 32-bit words
// with red, green and blue in the low three bytes.
bool root_is_bgrx(const xcb_setup_t* setup, const xcb_screen_t* screen)
{
    // Low byte first puts blue, green, red and the unused byte in that order in memory, so rows
    // can be copied without conversion.
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    if (screen->root_depth != 24 && screen->root_depth != 32)
        return false;

    bool formats_ok = false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        // Depth does not fix the storage: 24-bit colour may also be packed into 3 bytes.
        // _take_image counts on 4 bytes per pixel and no filler at the row ends.
        if (it.data->depth == screen->root_depth)
            formats_ok = it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
    }
    if (!formats_ok)
        return false;

    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        if (d.data->depth != screen->root_depth)
            continue;
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            const xcb_visualtype_t* visual = v.data;
            // Visuals are listed under their depth, so the root's own one is sought only there;
            // not finding it counts as unreadable.
            if (visual->visual_id == screen->root_visual)
                return visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR && visual->red_mask == 0xFF0000 &&
                       visual->green_mask == 0x00FF00 && visual->blue_mask == 0x0000FF;
        }
    }
    return false;
}

// Beyond this many pixels a tick the pointer is being flung across the
// screen; asking ahead would mostly miss, and ask for ever more pixels.
constexpr int kMaxMoveAhead = 24;

bool contains(const MemoryGdi::Rect& outer, const MemoryGdi::Rect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

X11Win32Api::X11Win32Api()
{
    int screen_number = 0;
    // On failure xcb_connect returns a connection in an error state, not null. _attach tests for
    // that, and it must still be disconnected.
    _conn = xcb_connect(nullptr, &screen_number);
    _owns_connection = true;
    _attach(screen_number);
}

// Works on a borrowed connection, which stays the caller's to close.
X11Win32Api::X11Win32Api(xcb_connection_t* connection, int screen_number)
    : _conn(connection)
{
    _attach(screen_number);
}

X11Win32Api::~X11Win32Api()
{
    // Comes before the disconnect, as discarding a reply needs the connection.
    _drop_ahead();
    if (_owns_connection)
        xcb_disconnect(_conn);
}

void X11Win32Api::_attach(int screen_number)
{
    if (!_conn || xcb_connection_has_error(_conn))
        return;
    const xcb_setup_t* setup = xcb_get_setup(_conn);
    auto it = xcb_setup_roots_iterator(setup);
    // Running past the last screen leaves rem at zero, and the object then stays unconnected.
    for (int i = 0; i < screen_number && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem)
        return;

    _root = it.data->root;
    _root_width = it.data->width_in_pixels;
    _root_height = it.data->height_in_pixels;
    // The pointer needs only a connection, while pixels also need the layout root_is_bgrx accepts.
    _connected = true;
    _readable = root_is_bgrx(setup, it.data);

    // Monitors coming and going resize the root; the ConfigureNotify events
    // this brings arrive with the replies, so noticing them costs nothing.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(_conn, _root, XCB_CW_EVENT_MASK, &mask);
    // xcb buffers requests; without the flush the server would start reporting resizes only after
    // some later call sends the buffer.
    xcb_flush(_conn);
}

bool X11Win32Api::_read_root_size()
{
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(_conn, xcb_get_geometry(_conn, _root), nullptr);
    if (!geometry)
        return false;
    // Every event queued up to this reply is older than the size it gives.
    _note_root_events(false);
    // Stored after the old events are drained: compared with the new size, an outdated event would
    // raise the flag again.
    _root_width = geometry->width;
    _root_height = geometry->height;
    _root_resized = false;
    std::free(geometry);
    return true;
}

// Uses up the waiting events and raises _root_resized when the root reports a size other than the
// cached one. With read_socket false it looks only at events xcb has already queued. It never
// lowers the flag; only _read_root_size does.
void X11Win32Api::_note_root_events(bool read_socket)
{
    while (xcb_generic_event_t* event = read_socket ? xcb_poll_for_event(_conn) : xcb_poll_for_queued_event(_conn)) {
        // The top bit marks events sent by another client, so it is masked off before comparing.
        if ((event->response_type & 0x7F) == XCB_CONFIGURE_NOTIFY) {
            const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (configure->window == _root &&
                (configure->width != _root_width || configure->height != _root_height))
                _root_resized = true;
        }
        std::free(event);
    }
}

bool X11Win32Api::_read_root(const MemoryGdi::Rect& area, std::uint8_t* dst, std::size_t stride)
{
    return _take_image(_ask_image(area), area, area, dst, stride);
}

// Queues the request without waiting; the sequence number is enough for _take_image to rebuild the
// cookie. The 16-bit casts rely on an area already clipped to the root.
unsigned int X11Win32Api::_ask_image(const MemoryGdi::Rect& area)
{
    return xcb_get_image(_conn, XCB_IMAGE_FORMAT_Z_PIXMAP, _root, static_cast<std::int16_t>(area.x),
                         static_cast<std::int16_t>(area.y), static_cast<std::uint16_t>(area.width),
                         static_cast<std::uint16_t>(area.height), ~0u)
        .sequence;
}

// Waits for the reply to an earlier request for `asked` and copies out `area`, which must lie
// inside it.
bool X11Win32Api::_take_image(unsigned int sequence, const MemoryGdi::Rect& asked, const MemoryGdi::Rect& area,
                              std::uint8_t* dst, std::size_t stride)
{
    xcb_generic_error_t* error = nullptr;
    xcb_get_image_reply_t* image = xcb_get_image_reply(_conn, xcb_get_image_cookie_t{sequence}, &error);
    // Set for an error reply as well, since waiting for it has also queued the events sent before
    // it.
    _image_read = true;
    std::free(error);
    if (!image)
        return false;

    const std::size_t row_bytes = static_cast<std::size_t>(asked.width) * 4;
    // A short reply fails as a whole, so nothing is read past its end and dst stays untouched.
    const bool complete =
        static_cast<std::size_t>(xcb_get_image_data_length(image)) >= row_bytes * static_cast<std::size_t>(asked.height);
    if (complete) {
        // If asked starts at x = 90 and is 30 wide, an area from x = 94 begins 16 bytes into the
        // row, and source rows are 120 bytes apart.
        const std::uint8_t* src = xcb_get_image_data(image) +
                                  static_cast<std::size_t>(area.y - asked.y) * row_bytes +
                                  static_cast<std::size_t>(area.x - asked.x) * 4;
        const std::size_t area_row_bytes = static_cast<std::size_t>(area.width) * 4;
        for (int row = 0; row < area.height; ++row)
            std::memcpy(dst + static_cast<std::size_t>(row) * stride, src + static_cast<std::size_t>(row) * row_bytes,
                        area_row_bytes);
    }
    std::free(image);
    return complete;
}

void X11Win32Api::_ask_ahead()
{
    if (!_copy_around_pointer || !_readable || _root_resized)
        return;
    // The pointer is taken to move on as it last moved; the square is
    // widened by that much on every side, which also holds a stop, a
    // doubling of the pace or a turn.
    const int margin = std::max(std::abs(_pointer_move.x), std::abs(_pointer_move.y));
    if (margin > kMaxMoveAhead)
        return;
    // A 13 pixel square at x = 100 after a move of 4 asks for 100 up to 121, which holds a stop
    // (100 to 113) and a move of 8 (108 to 121). The limits at the root's edges matter because X
    // refuses an image reaching outside it.
    const int x0 = std::max(0, _last_copy.x + _pointer_move.x - margin);
    const int y0 = std::max(0, _last_copy.y + _pointer_move.y - margin);
    const int x1 = std::min(_root_width, _last_copy.x + _pointer_move.x + _last_copy.width + margin);
    const int y1 = std::min(_root_height, _last_copy.y + _pointer_move.y + _last_copy.height + margin);
    if (x0 >= x1 || y0 >= y1)
        return;
    _ahead_area = {x0, y0, x1 - x0, y1 - y0};
    _ahead_sequence = _ask_image(_ahead_area);
    _ahead_pending = true;
}

bool X11Win32Api::_take_ahead(const MemoryGdi::Rect& area, std::uint8_t* dst, std::size_t stride)
{
    // Not taken, it is dropped once the copy is done.
    if (!_ahead_pending || !contains(_ahead_area, area))
        return false;
    // Cleared before the wait, because a reply can be collected once only, even a failed one, and
    // _drop_ahead must not discard it afterwards.
    _ahead_pending = false;
    return _take_image(_ahead_sequence, _ahead_area, area, dst, stride);
}

void X11Win32Api::_drop_ahead()
{
    if (!_ahead_pending)
        return;
    // A reply nobody collects would otherwise stay queued in xcb.
    xcb_discard_reply(_conn, _ahead_sequence);
    _ahead_pending = false;
}

std::int32_t X11Win32Api::GetCursorPos(win32::Point* point)
{
    if (!_connected || !point)
        return 0;
    // An older guess goes first, or _ask_ahead would overwrite its sequence number and its reply
    // could no longer be collected.
    _drop_ahead();
    const xcb_query_pointer_cookie_t cookie = xcb_query_pointer(_conn, _root);
    // Sent before waiting for the pointer, so both requests share one round trip. The guess
    // therefore rests on the move seen at the previous reading.
    _ask_ahead();
    xcb_query_pointer_reply_t* pointer = xcb_query_pointer_reply(_conn, cookie, nullptr);
    if (!pointer) {
        _drop_ahead();
        _pointer_just_read = false;
        return 0;
    }
    const win32::Point now{pointer->root_x, pointer->root_y};
    std::free(pointer);
    // The first reading has nothing to compare with and counts as no move.
    _pointer_move = _pointer_known ? win32::Point{now.x - _pointer.x, now.y - _pointer.y} : win32::Point{};
    _pointer = now;
    _pointer_known = true;
    _pointer_just_read = true;
    *point = now;
    return 1;
}

win32::Hdc X11Win32Api::GetDC(win32::Hwnd window)
{
    // Only the whole screen is served, so any window handle gets null.
    if (window || !_readable)
        return nullptr;
    return _gdi.open_screen_dc();
}

std::int32_t X11Win32Api::ReleaseDC(win32::Hwnd window, win32::Hdc dc)
{
    return !window && _gdi.close_screen_dc(dc) ? 1 : 0;
}

std::int32_t X11Win32Api::SetProcessDPIAware() { return 1; }

win32::Hdc X11Win32Api::CreateCompatibleDC(win32::Hdc dc)
{
    // Asking the server here is how a refused copy recovers: the capturer frees its objects and
    // creates a new memory DC for its second attempt.
    if (!_readable || !_read_root_size())
        return nullptr;
    return _gdi.create_dc(dc);
}

win32::Hbitmap X11Win32Api::CreateCompatibleBitmap(win32::Hdc dc, std::int32_t width, std::int32_t height)
{
    return _gdi.create_bitmap(dc, width, height);
}

win32::Hgdiobj X11Win32Api::SelectObject(win32::Hdc dc, win32::Hgdiobj object) { return _gdi.select(dc, object); }

std::int32_t X11Win32Api::PatBlt(win32::Hdc dc, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, std::uint32_t rop)
{
    return _gdi.pat_blt(dc, x, y, width, height, rop);
}

std::int32_t X11Win32Api::BitBlt(win32::Hdc dst, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, win32::Hdc src, std::int32_t src_x, std::int32_t src_y,
                                 std::uint32_t rop)
{
    if (!_readable)
        return 0;
    _last_copy = {src_x, src_y, width, height};
    // Guessing goes on only while copies directly follow a pointer reading and contain the
    // pointer; one copy elsewhere stops it.
    _copy_around_pointer = _pointer_just_read && contains(_last_copy, {_pointer.x, _pointer.y, 1, 1});
    _pointer_just_read = false;
    // Copying against a root size that no longer holds could leave black
    // what is now on screen: refuse, and a fresh memory DC reads the size.
    _note_root_events(false);
    if (_root_resized) {
        _drop_ahead();
        return 0;
    }
    _image_read = false;
    const std::int32_t ok = _gdi.blit_from_screen(dst, x, y, width, height, src, src_x, src_y, rop,
                                                  {0, 0, _root_width, _root_height}, _reader);
    // Whatever was asked ahead and not taken is of no more use.
    _drop_ahead();
    // Waiting for the image reply has queued every event sent before it;
    // without a reply, look at what the socket holds.
    _note_root_events(!_image_read);
    // A resize noticed only now fails the copy too, because the clipping used the old size.
    return ok && !_root_resized ? 1 : 0;
}

std::int32_t X11Win32Api::GetDIBits(win32::Hdc dc, win32::Hbitmap bitmap, std::uint32_t start, std::uint32_t lines,
                                    void* bits, win32::BitmapInfoHeader* header, std::uint32_t usage)
{
    return _gdi.get_dibits(dc, bitmap, start, lines, bits, header, usage);
}

std::int32_t X11Win32Api::DeleteObject(win32::Hgdiobj object) { return _gdi.delete_object(object); }

std::int32_t X11Win32Api::DeleteDC(win32::Hdc dc) { return _gdi.delete_dc(dc); }

std::uint32_t X11Win32Api::GetPixel(win32::Hdc dc, std::int32_t x, std::int32_t y)
{
    if (!_readable || !_gdi.is_screen_dc(dc))
        return win32::CLR_INVALID;
    _drop_ahead();
    _pointer_just_read = false;
    // No reply has been awaited here that would have queued a resize event, so the socket itself
    // is read.
    _note_root_events(true);
    if (_root_resized && !_read_root_size())
        return win32::CLR_INVALID;
    if (x < 0 || y < 0 || x >= _root_width || y >= _root_height)
        return win32::CLR_INVALID;
    std::uint8_t bgrx[4] = {};
    if (!_read_root({x, y, 1, 1}, bgrx, sizeof bgrx))
        return win32::CLR_INVALID;
    // Moves red to the lowest byte: the bytes 0x33, 0x22, 0x11 become 0x00332211.
    return std::uint32_t{bgrx[2]} | std::uint32_t{bgrx[1]} << 8 | std::uint32_t{bgrx[0]} << 16;
}

// Having no value sends the capturer on to SetProcessDPIAware, which here just reports success.
std::optional<std::int32_t> X11Win32Api::SetProcessDpiAwareness(std::int32_t) { return std::nullopt; }
