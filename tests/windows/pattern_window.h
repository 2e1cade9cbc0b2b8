#pragma once

#include "core/rgb.h"

#include <windows.h>

#include <cstdint>
#include <vector>

// A top-most window over the whole virtual screen, painted so that every
// screen pixel has a colour of its own, known to the test: red is x and
// green is y (each modulo 256); blue holds the higher bits of both and
// flips from 0xC0 to 0x40 at EDGE_X. No pixel is black.
class PatternWindow {
public:
    static constexpr int EDGE_X = 300;

    PatternWindow();
    ~PatternWindow();

    PatternWindow(const PatternWindow&) = delete;
    PatternWindow& operator=(const PatternWindow&) = delete;

    static Rgb colour_at(int x, int y);

    // Handles the window's messages until the screen shows the pattern;
    // false when it never does.
    bool wait_until_on_screen();

    RECT screen() const { return _screen; }

private:
    static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void paint(HWND window);

    RECT _screen{};
    std::vector<std::uint32_t> _pixels;  // 0x00RRGGBB, top-down rows
    HWND _window = nullptr;
};
