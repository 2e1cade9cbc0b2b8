#include "capture/pixel_capture.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "capture/win32_constants.h"

namespace {

constexpr std::int32_t PROCESS_PER_MONITOR_DPI_AWARE = 2;

// A grid's byte count must fit the signed 32-bit sizes of a bitmap; past
// that no copy can be made, and 2 * radius + 1 would soon overflow.
constexpr std::int64_t MAX_GRID_BYTES = std::numeric_limits<std::int32_t>::max();

GridCapture no_capture() { return {std::nullopt, Rgb{0, 0, 0}}; }

bool servable(int radius)
{
    if (radius < 0)
        return false;
    const std::int64_t size = 2 * static_cast<std::int64_t>(radius) + 1;
    return size * 4 <= MAX_GRID_BYTES / size;  // size * size * 4, without overflow
}

// Runs its action when the scope is left, by return or by exception,
// unless it has run already.
template <typename Action>
class OnExit {
public:
    explicit OnExit(Action action) : _action(std::move(action)) {}
    ~OnExit() { run(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

    void run()
    {
        if (_armed) {
            _armed = false;
            _action();
        }
    }
    void dismiss() { _armed = false; }

private:
    Action _action;
    bool _armed = true;
};

}  // namespace

PixelCapturer::PixelCapturer() : PixelCapturer(make_default_win32_api()) {}

PixelCapturer::PixelCapturer(std::shared_ptr<Win32Api> api) : _api(std::move(api))
{
    // The members start as declared: empty cache, nothing bound.
    if (!_is_windows)
        return;
    // Binding comes first, because the DPI call goes through the pointers it sets.
    _init_win32_apis();
    _setup_dpi_awareness();
}

PixelCapturer::~PixelCapturer() { _release_gdi_resources(); }

void PixelCapturer::_init_win32_apis()
{
    if (!_api)
        throw std::invalid_argument("PixelCapturer: no screen operations to bind");
    // Both pointers borrow the object that _api keeps alive.
    _user32 = _api.get();
    _gdi32 = _api.get();
}

void PixelCapturer::_setup_dpi_awareness()
{
    if (!_is_windows)
        return;
    // Any answer, an error code included, means the call was made: the
    // old user32 call is only for systems without shcore.
    if (_api->SetProcessDpiAwareness(PROCESS_PER_MONITOR_DPI_AWARE))
        return;
    _user32->SetProcessDPIAware();
}

bool PixelCapturer::_ensure_gdi_resources(win32::Hdc hdc_screen, int grid_size)
{
    if (_cached_size == grid_size && _hdc_mem && _hbm)
        return true;
    _release_gdi_resources();

    // The buffer first: nothing is left to clean up if it cannot be had.
    std::vector<std::uint8_t> buf(static_cast<std::size_t>(grid_size) * static_cast<std::size_t>(grid_size) * 4,
                                  std::uint8_t{0});

    win32::Hdc hdc_mem = _gdi32->CreateCompatibleDC(hdc_screen);
    if (!hdc_mem)
        return false;
    OnExit delete_dc([&] { _gdi32->DeleteDC(hdc_mem); });
    // Compatible with the screen: a bitmap made for the memory DC would be
    // its 1 x 1 monochrome default.
    win32::Hbitmap hbm = _gdi32->CreateCompatibleBitmap(hdc_screen, grid_size, grid_size);
    if (!hbm)
        return false;
    delete_dc.dismiss();

    win32::BitmapInfoHeader bmi{};
    bmi.biSize = sizeof(win32::BitmapInfoHeader);
    bmi.biWidth = grid_size;
    bmi.biHeight = -grid_size;  // top-down rows
    bmi.biPlanes = 1;
    bmi.biBitCount = 32;
    bmi.biCompression = win32::BI_RGB;

    _hdc_mem = hdc_mem;
    _hbm = hbm;
    _bmi = bmi;
    _buf = std::move(buf);
    _cached_size = grid_size;
    return true;
}

// Clears the members along with the handles, so a repeated call, such as close() followed by the
// destructor, frees nothing twice.
void PixelCapturer::_release_gdi_resources()
{
    if (_gdi32) {
        // A DC cannot take its selected bitmap with it: the bitmap goes first.
        if (_hbm)
            _gdi32->DeleteObject(_hbm);
        if (_hdc_mem)
            _gdi32->DeleteDC(_hdc_mem);
    }
    _hbm = nullptr;
    _hdc_mem = nullptr;
    _bmi.reset();
    _buf.reset();
    _cached_size = 0;
}

GridCapture PixelCapturer::_blit_from_dc(win32::Hdc hdc_src, int src_x, int src_y, int grid_size, int radius)
{
    if (!_ensure_gdi_resources(hdc_src, grid_size))
        return no_capture();

    win32::Hgdiobj old = _gdi32->SelectObject(_hdc_mem, _hbm);
    // Bits can only be read from, and the bitmap deleted, when no DC holds
    // it: selected back whatever the copy does.
    OnExit select_back([&] { _gdi32->SelectObject(_hdc_mem, old); });
    // Whatever the copy does not reach stays black.
    _gdi32->PatBlt(_hdc_mem, 0, 0, grid_size, grid_size, win32::BLACKNESS);
    const std::int32_t ok =
        _gdi32->BitBlt(_hdc_mem, 0, 0, grid_size, grid_size, hdc_src, src_x, src_y, win32::SRCCOPY);
    select_back.run();
    if (!ok)
        return no_capture();

    const std::int32_t lines = _gdi32->GetDIBits(_hdc_mem, _hbm, 0, static_cast<std::uint32_t>(grid_size),
                                                 _buf->data(), &*_bmi, win32::DIB_RGB_COLORS);
    if (lines <= 0)
        return no_capture();

    std::vector<std::uint8_t> raw = *_buf;
    const std::size_t off = (static_cast<std::size_t>(radius) * static_cast<std::size_t>(grid_size) +
                             static_cast<std::size_t>(radius)) * 4;
    const Rgb center{raw[off + 2], raw[off + 1], raw[off]};
    return {std::move(raw), center};
}

GridCapture PixelCapturer::grab_region_raw(int cx, int cy, int radius)
{
    if (!_is_windows || !_user32)
        return no_capture();
    if (!servable(radius))
        return no_capture();

    const int grid_size = 2 * radius + 1;
    const int src_x = cx - radius;
    const int src_y = cy - radius;

    win32::Hdc hdc_screen = _user32->GetDC(nullptr);
    if (!hdc_screen)
        return no_capture();
    OnExit release([&] { _user32->ReleaseDC(nullptr, hdc_screen); });

    GridCapture result = _blit_from_dc(hdc_screen, src_x, src_y, grid_size, radius);
    if (!result.bytes) {
        // The cached objects may be stale (a display change): once more
        // with fresh ones.
        _release_gdi_resources();
        result = _blit_from_dc(hdc_screen, src_x, src_y, grid_size, radius);
    }
    return result;
}

ScreenPoint PixelCapturer::get_cursor_position()
{
    if (!_is_windows || !_user32)
        return {0, 0};
    win32::Point pt{};
    if (!_user32->GetCursorPos(&pt))
        return {0, 0};
    return {pt.x, pt.y};
}

PixelColor PixelCapturer::get_pixel_color(std::optional<int> x, std::optional<int> y)
{
    int px = 0;
    int py = 0;
    if (!x || !y) {
        const ScreenPoint pos = get_cursor_position();
        px = pos.x;
        py = pos.y;
    } else {
        px = *x;
        py = *y;
    }

    if (!_is_windows || !_user32)
        return {px, py, Rgb{0, 0, 0}};
    win32::Hdc hdc = _user32->GetDC(nullptr);
    if (!hdc)
        return {px, py, Rgb{0, 0, 0}};
    OnExit release([&] { _user32->ReleaseDC(nullptr, hdc); });
    const std::uint32_t colorref = _gdi32->GetPixel(hdc, px, py);
    release.run();

    if (colorref == win32::CLR_INVALID)
        return {px, py, Rgb{0, 0, 0}};
    return {px, py,
            Rgb{static_cast<int>(colorref & 0xFF), static_cast<int>((colorref >> 8) & 0xFF),
                static_cast<int>((colorref >> 16) & 0xFF)}};
}

// The capturer stays usable, as the next grab finds an empty cache and builds it again.
void PixelCapturer::close() { _release_gdi_resources(); }
