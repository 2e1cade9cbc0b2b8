#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "capture/win32_api.h"
#include "core/rgb.h"

struct GridImage;
struct GridPixmap;

// A pointer position in physical pixels of the virtual desktop; negative
// left of or above the primary monitor.
struct ScreenPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const ScreenPoint& a, const ScreenPoint& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const ScreenPoint& a, const ScreenPoint& b) { return !(a == b); }
};

// Grid bytes: size x size pixels, rows top-down, each blue, green, red and
// one byte without colour. No bytes (and black) when the copy failed.
struct GridCapture {
    std::optional<std::vector<std::uint8_t>> bytes;
    Rgb center;
};

struct PixelColor {
    int x = 0;
    int y = 0;
    Rgb color;
};

// Reads the screen through the Windows screen operations: the pointer, the
// square of pixels around a point and single pixels. Never reports failure
// as an error: each operation returns its neutral value instead.
class PixelCapturer {
public:
    PixelCapturer();
    // Throws std::invalid_argument when api is null (nothing to bind).
    explicit PixelCapturer(std::shared_ptr<Win32Api> api);
    ~PixelCapturer();

    PixelCapturer(const PixelCapturer&) = delete;
    PixelCapturer& operator=(const PixelCapturer&) = delete;

    ScreenPoint get_cursor_position();
    GridCapture grab_region_raw(int cx, int cy, int radius = 6);
    PixelColor get_pixel_color(std::optional<int> x = {}, std::optional<int> y = {});
    // Toolkit variants, in pixel_capture_qt.cpp; include "capture/grid_image.h".
    GridImage grab_region_image(int cx, int cy, int radius = 6);
    GridPixmap grab_region_pixmap(int cx, int cy, int radius = 6);
    void close();

private:
    void _init_win32_apis();
    void _setup_dpi_awareness();
    bool _ensure_gdi_resources(win32::Hdc hdc_screen, int grid_size);
    void _release_gdi_resources();
    GridCapture _blit_from_dc(win32::Hdc hdc_src, int src_x, int src_y, int grid_size, int radius);

    std::shared_ptr<Win32Api> _api;

    bool _is_windows = true;
    Win32Api* _user32 = nullptr;
    Win32Api* _gdi32 = nullptr;
    int _cached_size = 0;
    win32::Hdc _hdc_mem = nullptr;
    win32::Hbitmap _hbm = nullptr;
    std::optional<win32::BitmapInfoHeader> _bmi;
    std::optional<std::vector<std::uint8_t>> _buf;
};
