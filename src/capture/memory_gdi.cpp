/*
 * Emulates memory device contexts and 32-bit bitmaps in ordinary memory, with handles that are
 * numbers cast to pointers and looked up in two maps. A caller makes a DC and a bitmap, selects
 * the bitmap into the DC, clears it, has screen pixels written into it through a callback,
 * deselects it and only then reads its bytes. The DC's selected id and the bitmap's selected_in
 * record one link from both ends, so selecting and deleting must update the two together.
 */
#include "capture/memory_gdi.h"

#include <algorithm>
#include <cstring>

#include "capture/win32_constants.h"

namespace {

constexpr std::uintptr_t SCREEN_DC_ID = 0x10;
// The 1 x 1 bitmap a new memory DC holds before anything is selected.
constexpr std::uintptr_t STOCK_BITMAP_ID = 0x20;
// The counter starts here and is raised before use, so the first handle given out is 0x110, clear
// of both fixed ids above.
constexpr std::uintptr_t FIRST_OBJECT_ID = 0x100;

// Handles are never dereferenced; their numeric value serves as the map key.
std::uintptr_t id_of(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

win32::Hdc dc_handle(std::uintptr_t id) { return reinterpret_cast<win32::Hdc>(id); }

// Overlap of two spans [a, a + a_len) and [b, b + b_len); 64-bit so that
// no sum of ints can overflow.
bool overlap(std::int64_t a, std::int64_t a_len, std::int64_t b, std::int64_t b_len, std::int64_t& lo,
             std::int64_t& hi)
{
    // With a = -2, a_len = 5, b = 0 and b_len = 10 this gives lo = 0 and hi = 3. A zero or
    // negative length puts hi at or below lo and so counts as no overlap.
    lo = std::max(a, b);
    hi = std::min(a + a_len, b + b_len);
    return lo < hi;
}

}  // namespace

MemoryGdi::MemoryGdi() : _last_id(FIRST_OBJECT_ID) {}

// DCs and bitmaps draw on one counter, so an id cannot name both kinds.
std::uintptr_t MemoryGdi::_next_id()
{
    _last_id += 0x10;
    return _last_id;
}

win32::Hdc MemoryGdi::screen_dc() const { return dc_handle(SCREEN_DC_ID); }

win32::Hdc MemoryGdi::open_screen_dc()
{
    ++_open_screen_dcs;
    return screen_dc();
}

bool MemoryGdi::close_screen_dc(win32::Hdc dc)
{
    // Every open returns the same handle, so the count alone tells a matched close from one too
    // many.
    if (!is_screen_dc(dc) || _open_screen_dcs == 0)
        return false;
    --_open_screen_dcs;
    return true;
}

bool MemoryGdi::is_screen_dc(win32::Hdc dc) const { return id_of(dc) == SCREEN_DC_ID; }

win32::Hdc MemoryGdi::create_dc(win32::Hdc like)
{
    // The model DC is only checked for being live; nothing is taken from it.
    if (!is_screen_dc(like) && _dcs.count(id_of(like)) == 0)
        return nullptr;
    const std::uintptr_t id = _next_id();
    // The stock id has no entry in _bitmaps, so drawing on a new DC finds no bitmap until one is
    // selected.
    _dcs.emplace(id, Dc{STOCK_BITMAP_ID});
    return dc_handle(id);
}

win32::Hbitmap MemoryGdi::create_bitmap(win32::Hdc like, std::int32_t width, std::int32_t height)
{
    if (!is_screen_dc(like) && _dcs.count(id_of(like)) == 0)
        return nullptr;
    // A negative size would become a huge one in the casts to size_t below.
    if (width <= 0 || height <= 0)
        return nullptr;
    const std::uintptr_t id = _next_id();
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    _bitmaps.emplace(id, std::move(bitmap));
    return reinterpret_cast<win32::Hbitmap>(id);
}

// Returns what the DC held before, which the caller selects again to let go of its bitmap. All
// checks come before the first change, so a refused call leaves the old selection in place.
win32::Hgdiobj MemoryGdi::select(win32::Hdc dc, win32::Hgdiobj object)
{
    const auto dc_it = _dcs.find(id_of(dc));
    if (dc_it == _dcs.end())
        return nullptr;
    const std::uintptr_t wanted = id_of(object);
    if (wanted != STOCK_BITMAP_ID) {
        const auto bm_it = _bitmaps.find(wanted);
        if (bm_it == _bitmaps.end())
            return nullptr;
        // A bitmap lives in one DC at a time.
        if (bm_it->second.selected_in != 0 && bm_it->second.selected_in != dc_it->first)
            return nullptr;
    }
    const std::uintptr_t previous = dc_it->second.selected;
    // Unlinks the old bitmap while the DC still names it; after the assignment below the lookup
    // would find the new one. Selecting the same bitmap again clears its mark and then restores
    // it.
    if (Bitmap* old = _selected_bitmap(dc_it->first))
        old->selected_in = 0;
    dc_it->second.selected = wanted;
    if (Bitmap* now = _selected_bitmap(dc_it->first))
        now->selected_in = dc_it->first;
    return reinterpret_cast<win32::Hgdiobj>(previous);
}

// Null for an unknown DC and also for one holding the stock bitmap.
MemoryGdi::Bitmap* MemoryGdi::_selected_bitmap(std::uintptr_t dc_id)
{
    const auto dc_it = _dcs.find(dc_id);
    if (dc_it == _dcs.end())
        return nullptr;
    const auto bm_it = _bitmaps.find(dc_it->second.selected);
    return bm_it == _bitmaps.end() ? nullptr : &bm_it->second;
}

std::int32_t MemoryGdi::pat_blt(win32::Hdc dc, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, std::uint32_t rop)
{
    if (_dcs.count(id_of(dc)) == 0 || rop != win32::BLACKNESS)
        return 0;
    Bitmap* bitmap = _selected_bitmap(id_of(dc));
    std::int64_t x0, x1, y0, y1;
    // Having no bitmap or no overlap is a success with nothing drawn, unlike a bad DC or raster
    // code.
    if (!bitmap || !overlap(x, width, 0, bitmap->width, x0, x1) || !overlap(y, height, 0, bitmap->height, y0, y1))
        return 1;
    for (std::int64_t row = y0; row < y1; ++row)
        std::memset(&bitmap->pixels[static_cast<std::size_t>((row * bitmap->width + x0) * 4)], 0,
                    static_cast<std::size_t>((x1 - x0) * 4));
    return 1;
}

std::int32_t MemoryGdi::blit_from_screen(win32::Hdc dst, std::int32_t x, std::int32_t y, std::int32_t width,
                                         std::int32_t height, win32::Hdc src, std::int32_t src_x,
                                         std::int32_t src_y, std::uint32_t rop, const Rect& screen,
                                         const ScreenReader& read)
{
    if (_dcs.count(id_of(dst)) == 0 || !is_screen_dc(src) || rop != win32::SRCCOPY)
        return 0;
    Bitmap* bitmap = _selected_bitmap(id_of(dst));
    if (!bitmap || width <= 0 || height <= 0)
        return 1;

    // Clip the destination to the bitmap, moving the source along with it,
    // then the source to the screen, moving the destination along.
    std::int64_t dx0, dx1, dy0, dy1;
    if (!overlap(x, width, 0, bitmap->width, dx0, dx1) || !overlap(y, height, 0, bitmap->height, dy0, dy1))
        return 1;
    // Copying 5 columns to x = -2 from src_x = 10 leaves destination columns 0 to 2, so sx = 10 +
    // (0 + 2) = 12.
    const std::int64_t sx = std::int64_t{src_x} + (dx0 - x);
    const std::int64_t sy = std::int64_t{src_y} + (dy0 - y);
    std::int64_t vx0, vx1, vy0, vy1;
    if (!overlap(sx, dx1 - dx0, screen.x, screen.width, vx0, vx1) ||
        !overlap(sy, dy1 - dy0, screen.y, screen.height, vy0, vy1))
        return 1;  // nothing of the square is on screen: the destination keeps its pixels

    // What the screen edge cuts off shifts the output by the same amount: sx = -4 on a screen
    // starting at 0 gives vx0 = 0 and out_x = dx0 + 4.
    const std::int64_t out_x = dx0 + (vx0 - sx);
    const std::int64_t out_y = dy0 + (vy0 - sy);
    const Rect area{static_cast<int>(vx0), static_cast<int>(vy0), static_cast<int>(vx1 - vx0),
                    static_cast<int>(vy1 - vy0)};
    std::uint8_t* first = &bitmap->pixels[static_cast<std::size_t>((out_y * bitmap->width + out_x) * 4)];
    // The stride is a full bitmap row, so the reader steps over the columns outside the area.
    return read(area, first, static_cast<std::size_t>(bitmap->width) * 4) ? 1 : 0;
}

std::int32_t MemoryGdi::get_dibits(win32::Hdc dc, win32::Hbitmap bitmap, std::uint32_t start, std::uint32_t lines,
                                   void* bits, const win32::BitmapInfoHeader* header, std::uint32_t usage) const
{
    if (!is_screen_dc(dc) && _dcs.count(id_of(dc)) == 0)
        return 0;
    const auto bm_it = _bitmaps.find(id_of(bitmap));
    if (bm_it == _bitmaps.end() || !bits || !header || usage != win32::DIB_RGB_COLORS)
        return 0;
    const Bitmap& bm = bm_it->second;
    // GDI leaves the bits of a selected bitmap undefined.
    if (bm.selected_in != 0)
        return 0;
    // The rows go out by plain copy, so the header must describe exactly the stored form; the
    // negative height marks top-down rows.
    if (header->biSize < sizeof(win32::BitmapInfoHeader) || header->biPlanes != 1 || header->biBitCount != 32 ||
        header->biCompression != win32::BI_RGB || header->biWidth != bm.width || header->biHeight != -bm.height)
        return 0;
    if (start >= static_cast<std::uint32_t>(bm.height))
        return 0;
    const std::uint32_t rows = std::min(lines, static_cast<std::uint32_t>(bm.height) - start);
    const std::size_t stride = static_cast<std::size_t>(bm.width) * 4;
    std::memcpy(bits, &bm.pixels[start * stride], rows * stride);
    return static_cast<std::int32_t>(rows);
}

std::int32_t MemoryGdi::delete_object(win32::Hgdiobj object)
{
    if (id_of(object) == STOCK_BITMAP_ID)
        return 1;  // stock objects outlive every attempt to delete them
    const auto it = _bitmaps.find(id_of(object));
    if (it == _bitmaps.end() || it->second.selected_in != 0)
        return 0;
    _bitmaps.erase(it);
    return 1;
}

std::int32_t MemoryGdi::delete_dc(win32::Hdc dc)
{
    const auto it = _dcs.find(id_of(dc));
    if (it == _dcs.end())
        return 0;
    // The bitmap outlives its DC. Left marked as held by a DC that is gone, it could never be
    // read, deleted or selected again.
    if (Bitmap* held = _selected_bitmap(it->first))
        held->selected_in = 0;
    _dcs.erase(it);
    return 1;
}
