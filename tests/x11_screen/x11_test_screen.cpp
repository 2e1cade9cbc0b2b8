/*
 * Paints known pixels onto the X root window and moves the pointer over a connection of its own.
 * Requests are only queued by xcb, so the methods that promise a finished result end in sync(),
 * which waits for a reply from the server. Painting and warping need a connected screen, because
 * they go through root().
 */
#include "x11_test_screen.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

X11TestScreen::X11TestScreen()
{
    _conn = xcb_connect(nullptr, &_screen_number);
    if (xcb_connection_has_error(_conn))
        return;
    auto it = xcb_setup_roots_iterator(xcb_get_setup(_conn));
    // Steps to the screen the display name selects; if the list ends first, _screen stays null.
    for (int i = 0; i < _screen_number && it.rem; ++i)
        xcb_screen_next(&it);
    if (it.rem)
        _screen = it.data;
}

X11TestScreen::~X11TestScreen() { xcb_disconnect(_conn); }

int X11TestScreen::width() const
{
    // Asks the server each time, since the size in the connection's setup data is the one from
    // connecting. No reply gives 0.
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(_conn, xcb_get_geometry(_conn, root()), nullptr);
    const int w = g ? g->width : 0;
    std::free(g);
    return w;
}

int X11TestScreen::height() const
{
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(_conn, xcb_get_geometry(_conn, root()), nullptr);
    const int h = g ? g->height : 0;
    std::free(g);
    return h;
}

void X11TestScreen::paint_root(const Pixels& pixels)
{
    const int w = width();
    const int h = height();
    const xcb_pixmap_t pixmap = xcb_generate_id(_conn);
    xcb_create_pixmap(_conn, _screen->root_depth, pixmap, root(), static_cast<std::uint16_t>(w),
                      static_cast<std::uint16_t>(h));
    const xcb_gcontext_t gc = xcb_generate_id(_conn);
    xcb_create_gc(_conn, gc, pixmap, 0, nullptr);

    // Strips small enough for any request-length limit.
    const int strip = 32;
    // At 1920 pixels wide a strip takes 1920 * 32 * 4 = 245760 bytes.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * strip * 4);
    for (int y0 = 0; y0 < h; y0 += strip) {
        // The last strip may be shorter: a height of 1080 leaves 24 rows after 33 full strips.
        const int n = std::min(strip, h - y0);
        for (int r = 0; r < n; ++r) {
            for (int x = 0; x < w; ++x) {
                const Rgb c = pixels(x, y0 + r);
                std::uint8_t* px = &rows[(static_cast<std::size_t>(r) * w + x) * 4];
                // Blue comes first, as in a little-endian 32-bit pixel with red in the high colour
                // byte.
                px[0] = static_cast<std::uint8_t>(c.b);
                px[1] = static_cast<std::uint8_t>(c.g);
                px[2] = static_cast<std::uint8_t>(c.r);
                px[3] = 0;
            }
        }
        xcb_put_image(_conn, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, static_cast<std::uint16_t>(w),
                      static_cast<std::uint16_t>(n), 0, static_cast<std::int16_t>(y0), 0, _screen->root_depth,
                      static_cast<std::uint32_t>(static_cast<std::size_t>(w) * n * 4), rows.data());
    }
    const std::uint32_t background = pixmap;
    xcb_change_window_attributes(_conn, root(), XCB_CW_BACK_PIXMAP, &background);
    // Setting the background does not repaint by itself; a zero width and height clear the whole
    // window with it.
    xcb_clear_area(_conn, 0, root(), 0, 0, 0, 0);
    xcb_free_gc(_conn, gc);
    // The server keeps the pixmap alive as long as the root's background uses it.
    xcb_free_pixmap(_conn, pixmap);
    sync();
}

void X11TestScreen::warp_pointer(int x, int y, bool wait)
{
    xcb_warp_pointer(_conn, XCB_NONE, root(), 0, 0, 0, 0, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    if (wait)
        sync();
    else
        xcb_flush(_conn);
}

// The server handles a client's requests in order, so this reply comes after all earlier ones are
// done.
void X11TestScreen::sync() { std::free(xcb_get_input_focus_reply(_conn, xcb_get_input_focus(_conn), nullptr)); }

Rgb X11TestScreen::pattern(int x, int y)
{
    // At (700, 500) this gives red 0xBC, green 0xF4 and blue 2 | 1 << 4 = 0x12.
    return {x & 0xFF, y & 0xFF, ((x >> 8) & 0x0F) | ((y >> 8) & 0x0F) << 4};
}
