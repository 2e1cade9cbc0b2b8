#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "capture/win32_api.h"

// Memory device contexts and 32-bit bitmaps behaving like their GDI
// counterparts, for layers that read the screen by other means: a screen
// copy lands in the selected bitmap, black where the screen has nothing.
// A selected bitmap can be neither deleted nor read, as in GDI. Handles
// are never reused, so a stale one is refused.
class MemoryGdi {
public:
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // Fills `area` (screen coordinates, never empty) as blue, green, red,
    // unused byte rows at dst, `stride` bytes apart; false if it cannot.
    using ScreenReader = std::function<bool(const Rect& area, std::uint8_t* dst, std::size_t stride)>;

    MemoryGdi();

    // The DC of the whole screen; every open must be closed once.
    win32::Hdc screen_dc() const;
    win32::Hdc open_screen_dc();
    bool close_screen_dc(win32::Hdc dc);
    bool is_screen_dc(win32::Hdc dc) const;

    win32::Hdc create_dc(win32::Hdc like);
    win32::Hbitmap create_bitmap(win32::Hdc like, std::int32_t width, std::int32_t height);
    win32::Hgdiobj select(win32::Hdc dc, win32::Hgdiobj object);
    std::int32_t pat_blt(win32::Hdc dc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                         std::uint32_t rop);
    // Copies from the screen DC; only what lies inside `screen` is read.
    std::int32_t blit_from_screen(win32::Hdc dst, std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height, win32::Hdc src, std::int32_t src_x, std::int32_t src_y,
                                  std::uint32_t rop, const Rect& screen, const ScreenReader& read);
    // 32-bit top-down rows only, the form the capturer asks for.
    std::int32_t get_dibits(win32::Hdc dc, win32::Hbitmap bitmap, std::uint32_t start, std::uint32_t lines,
                            void* bits, const win32::BitmapInfoHeader* header, std::uint32_t usage) const;
    std::int32_t delete_object(win32::Hgdiobj object);
    std::int32_t delete_dc(win32::Hdc dc);

    std::size_t live_dcs() const { return _dcs.size(); }
    std::size_t live_bitmaps() const { return _bitmaps.size(); }
    int open_screen_dcs() const { return _open_screen_dcs; }

private:
    struct Dc {
        std::uintptr_t selected = 0;
    };
    struct Bitmap {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> pixels;  // blue, green, red, unused; top-down
        std::uintptr_t selected_in = 0;
    };

    Bitmap* _selected_bitmap(std::uintptr_t dc_id);
    std::uintptr_t _next_id();

    std::unordered_map<std::uintptr_t, Dc> _dcs;
    std::unordered_map<std::uintptr_t, Bitmap> _bitmaps;
    std::uintptr_t _last_id;
    int _open_screen_dcs = 0;
};
