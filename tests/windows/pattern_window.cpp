/*
 * Covers the virtual screen with a window in which each pixel's colour is computed from its
 * coordinates, then reads the screen back to see whether those colours have arrived. The
 * constructor builds the whole image before it creates the window, because showing the window
 * already leads to a paint that copies the image out. wait_until_on_screen then dispatches
 * messages and compares sample pixels with colour_at, the same function that filled the image.
 */
#include "pattern_window.h"

namespace {

const wchar_t* const WINDOW_CLASS = L"TavrinPatternWindow";

} // namespace

PatternWindow::PatternWindow()
{
    _screen.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    _screen.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    _screen.right = _screen.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    _screen.bottom = _screen.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);

    // Row by row from the top left, the order paint() hands to GDI; coordinates can be negative
    // when a monitor lies left of or above the primary one.
    for (int y = _screen.top; y < _screen.bottom; ++y) {
        for (int x = _screen.left; x < _screen.right; ++x) {
            const Rgb c = colour_at(x, y);
            _pixels.push_back(static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b));
        }
    }

    WNDCLASSW window_class{};
    window_class.lpfnWndProc = &PatternWindow::window_procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = WINDOW_CLASS;
    RegisterClassW(&window_class);
    _window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WINDOW_CLASS, L"pattern", WS_POPUP, _screen.left,
                              _screen.top, _screen.right - _screen.left, _screen.bottom - _screen.top, nullptr,
                              nullptr, window_class.hInstance, this);
    ShowWindow(_window, SW_SHOWNOACTIVATE);
    UpdateWindow(_window);
}

PatternWindow::~PatternWindow()
{
    // The window goes first, since a class cannot be unregistered while a window of it exists.
    if (_window)
        DestroyWindow(_window);
    UnregisterClassW(WINDOW_CLASS, GetModuleHandleW(nullptr));
}

Rgb PatternWindow::colour_at(int x, int y)
{
    // At (700, 500) red is 0xBC, green 0xF4 and blue 0x40 | 2 << 3 | 1 = 0x51.
    const int edge = x < EDGE_X ? 0xC0 : 0x40;
    return {x & 0xFF, y & 0xFF, edge | (x >> 8 & 7) << 3 | (y >> 8 & 7)};
}

bool PatternWindow::wait_until_on_screen()
{
    if (!_window)
        return false;
    const POINT probes[] = {
        {_screen.left, _screen.top},
        {_screen.right - 1, _screen.bottom - 1},
        {(_screen.left + _screen.right) / 2, (_screen.top + _screen.bottom) / 2},
    };
    const ULONGLONG give_up = GetTickCount64() + 20000;
    while (GetTickCount64() < give_up) {
        MSG message;
        // Paint messages arrive only on the thread that created the window, so this has to run on
        // that thread.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);

        HDC screen = GetDC(nullptr);
        bool shown = true;
        for (const POINT& p : probes) {
            const Rgb c = colour_at(p.x, p.y);
            // A failed GetPixel returns CLR_INVALID, which no RGB() value equals, so it counts as
            // not shown yet.
            shown = shown && GetPixel(screen, p.x, p.y) == RGB(c.r, c.g, c.b);
        }
        ReleaseDC(nullptr, screen);
        if (shown)
            return true;
        Sleep(10);
    }
    return false;
}

LRESULT CALLBACK PatternWindow::window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        // Kept before any paint arrives; the message still goes on to DefWindowProcW, whose result
        // lets the creation continue.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (message == WM_PAINT) {
        if (auto* self = reinterpret_cast<PatternWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
            self->paint(window);
            return 0;
        }
    } else if (message == WM_ERASEBKGND) {
        return 1;  // the paint covers every pixel
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void PatternWindow::paint(HWND window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = _screen.right - _screen.left;
    // A negative height marks the rows as top-down; a positive one would turn the picture upside
    // down.
    info.bmiHeader.biHeight = -(_screen.bottom - _screen.top);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(info.bmiHeader.biWidth),
                      static_cast<DWORD>(-info.bmiHeader.biHeight), 0, 0, 0,
                      static_cast<UINT>(-info.bmiHeader.biHeight), _pixels.data(), &info, DIB_RGB_COLORS);
    EndPaint(window, &ps);
}
