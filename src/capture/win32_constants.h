#pragma once

#include <cstdint>

// Windows values the capturer passes through the seam. Kept out of
// win32_api.h: <windows.h> defines the same names as macros.
namespace win32 {

constexpr std::uint32_t SRCCOPY = 0x00CC0020;
constexpr std::uint32_t BLACKNESS = 0x00000042;
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t DIB_RGB_COLORS = 0;
constexpr std::uint32_t CLR_INVALID = 0xFFFFFFFF;

}  // namespace win32
