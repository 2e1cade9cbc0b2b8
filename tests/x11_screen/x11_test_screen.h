#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>

#include "core/rgb.h"

// A test's own connection to the X server in $DISPLAY, to put known pixels
// on the root window and move the pointer.
class X11TestScreen {
public:
    using Pixels = std::function<Rgb(int x, int y)>;

    X11TestScreen();
    ~X11TestScreen();
    X11TestScreen(const X11TestScreen&) = delete;
    X11TestScreen& operator=(const X11TestScreen&) = delete;

    bool connected() const { return _screen != nullptr; }
    xcb_connection_t* connection() const { return _conn; }
    int screen_number() const { return _screen_number; }
    xcb_window_t root() const { return _screen->root; }
    int depth() const { return _screen->root_depth; }
    // The root's size as the server has it now.
    int width() const;
    int height() const;

    // Fills the root's background with `pixels` (24-bit roots only) and
    // waits until the server has painted it.
    void paint_root(const Pixels& pixels);
    // Moves the pointer; with `wait`, returns once the server has moved it.
    void warp_pointer(int x, int y, bool wait = true);
    // Returns once the server has handled every request sent so far.
    void sync();

    // A colour of its own for every pixel of a root up to 4096 x 4096.
    static Rgb pattern(int x, int y);

private:
    xcb_connection_t* _conn = nullptr;
    int _screen_number = 0;
    xcb_screen_t* _screen = nullptr;
};
