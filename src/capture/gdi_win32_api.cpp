/*
 * Carries out the Win32Api calls with the real Windows functions, converting the project's own
 * handle types to the native ones and back. Most methods forward directly and hand on the native
 * result, failures included. BitBlt first clips the source to the virtual screen, and
 * SetProcessDpiAwareness looks its function up at run time. Nothing is stored between calls, so
 * releasing each handle is the caller's task.
 */
#include "capture/gdi_win32_api.h"

#include <algorithm>
#include <cstddef>

// After our own headers: <windows.h> defines SRCCOPY and friends as macros.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// GetDIBits passes our header to Windows through a pointer cast, so both structures must agree in
// memory. The size alone would not reveal a shifted field; the two offsets check the middle and
// the end.
static_assert(sizeof(win32::BitmapInfoHeader) == sizeof(BITMAPINFOHEADER), "header layout");
static_assert(offsetof(win32::BitmapInfoHeader, biCompression) == offsetof(BITMAPINFOHEADER, biCompression),
              "header layout");
static_assert(offsetof(win32::BitmapInfoHeader, biClrImportant) == offsetof(BITMAPINFOHEADER, biClrImportant),
              "header layout");
static_assert(sizeof(win32::Point) == sizeof(POINT), "point layout");

namespace {

HWND native(win32::Hwnd h) { return reinterpret_cast<HWND>(h); }
HDC native(win32::Hdc h) { return reinterpret_cast<HDC>(h); }
HBITMAP native(win32::Hbitmap h) { return reinterpret_cast<HBITMAP>(h); }
HGDIOBJ native_object(win32::Hgdiobj h) { return static_cast<HGDIOBJ>(h); }

}  // namespace

std::int32_t GdiWin32Api::GetCursorPos(win32::Point* point)
{
    POINT pt{};
    // On failure the caller's point is left untouched and 0 is returned.
    if (!::GetCursorPos(&pt))
        return 0;
    point->x = pt.x;
    point->y = pt.y;
    return 1;
}

win32::Hdc GdiWin32Api::GetDC(win32::Hwnd window) { return reinterpret_cast<win32::Hdc>(::GetDC(native(window))); }

// Pairs with GetDC; a context from CreateCompatibleDC is given back through DeleteDC instead.
std::int32_t GdiWin32Api::ReleaseDC(win32::Hwnd window, win32::Hdc dc) { return ::ReleaseDC(native(window), native(dc)); }

std::int32_t GdiWin32Api::SetProcessDPIAware() { return ::SetProcessDPIAware(); }

win32::Hdc GdiWin32Api::CreateCompatibleDC(win32::Hdc dc)
{
    return reinterpret_cast<win32::Hdc>(::CreateCompatibleDC(native(dc)));
}

win32::Hbitmap GdiWin32Api::CreateCompatibleBitmap(win32::Hdc dc, std::int32_t width, std::int32_t height)
{
    return reinterpret_cast<win32::Hbitmap>(::CreateCompatibleBitmap(native(dc), width, height));
}

// Returns the object that was selected before. The caller needs it to restore the context before
// deleting its own bitmap.
win32::Hgdiobj GdiWin32Api::SelectObject(win32::Hdc dc, win32::Hgdiobj object)
{
    return ::SelectObject(native(dc), native_object(object));
}

std::int32_t GdiWin32Api::PatBlt(win32::Hdc dc, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, std::uint32_t rop)
{
    return ::PatBlt(native(dc), x, y, width, height, rop);
}

std::int32_t GdiWin32Api::BitBlt(win32::Hdc dst, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, win32::Hdc src, std::int32_t src_x, std::int32_t src_y,
                                 std::uint32_t rop)
{
    // Some GDI implementations copy nothing, yet report success, when the
    // source pokes past the virtual screen: copy only the part on it.
    const long long vx = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    // The origin can be negative, as when a second monitor stands to the left of the primary one,
    // so the clipping cannot assume zero.
    const long long vy = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    const long long vw = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const long long vh = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    const long long x0 = std::max<long long>(src_x, vx);
    const long long y0 = std::max<long long>(src_y, vy);
    // The sums are made in 64 bits, so a source near the limit of a 32-bit coordinate does not
    // overflow.
    const long long x1 = std::min<long long>(static_cast<long long>(src_x) + width, vx + vw);
    const long long y1 = std::min<long long>(static_cast<long long>(src_y) + height, vy + vh);
    if (x0 >= x1 || y0 >= y1)
        return 1;  // nothing of the square is on screen; the destination keeps its pixels
    // The target moves by as much as was cut off at the left and top, so pixels keep their place
    // in the square. For src_x = -6 and width 13 on a screen starting at 0, x0 is 0 and the 7
    // columns left go to x + 6.
    return ::BitBlt(native(dst), static_cast<int>(x + (x0 - src_x)), static_cast<int>(y + (y0 - src_y)),
                    static_cast<int>(x1 - x0), static_cast<int>(y1 - y0), native(src), static_cast<int>(x0),
                    static_cast<int>(y0), rop);
}

std::int32_t GdiWin32Api::GetDIBits(win32::Hdc dc, win32::Hbitmap bitmap, std::uint32_t start, std::uint32_t lines,
                                    void* bits, win32::BitmapInfoHeader* header, std::uint32_t usage)
{
    // A 32-bit BI_RGB header has no colour table after it.
    return ::GetDIBits(native(dc), native(bitmap), start, lines, bits, reinterpret_cast<BITMAPINFO*>(header), usage);
}

std::int32_t GdiWin32Api::DeleteObject(win32::Hgdiobj object) { return ::DeleteObject(native_object(object)); }

std::int32_t GdiWin32Api::DeleteDC(win32::Hdc dc) { return ::DeleteDC(native(dc)); }

// The colour comes back as a COLORREF with red in the lowest byte, or CLR_INVALID when the pixel
// cannot be read.
std::uint32_t GdiWin32Api::GetPixel(win32::Hdc dc, std::int32_t x, std::int32_t y)
{
    return ::GetPixel(native(dc), x, y);
}

// Gives the function's HRESULT, where 0 means success, or an empty result when the library or the
// function is missing. Looking it up at run time lets the program start on Windows versions
// without it.
std::optional<std::int32_t> GdiWin32Api::SetProcessDpiAwareness(std::int32_t awareness)
{
    HMODULE shcore = ::LoadLibraryW(L"shcore.dll");
    if (!shcore)
        return std::nullopt;
    using SetAwareness = HRESULT(WINAPI*)(int);
    const FARPROC proc = ::GetProcAddress(shcore, "SetProcessDpiAwareness");
    std::optional<std::int32_t> result;
    if (proc) {
        // Through the generic function type: GCC warns on a direct cast.
        const auto set_awareness = reinterpret_cast<SetAwareness>(reinterpret_cast<void (*)()>(proc));
        // Called while the library is still loaded, since the pointer may be invalid once
        // FreeLibrary has run.
        result = set_awareness(awareness);
    }
    ::FreeLibrary(shcore);
    return result;
}
