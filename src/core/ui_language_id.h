#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// No toolkit here: the Windows build of the platform parts uses this too.
namespace i18n {

// The Windows primary language id of Spanish.
inline constexpr int LANG_SPANISH_PRIMARY_ID = 10;

// The interface language that a Windows language id decides on its own:
// its primary language (the low ten bits) is Spanish or it is not. Id 0
// decides nothing.
constexpr std::optional<std::string_view> language_from_ui_language_id(std::uint16_t id)
{
    if (id == 0)
        return std::nullopt;
    return (id & 1023) == LANG_SPANISH_PRIMARY_ID ? std::string_view("es") : std::string_view("en");
}

} // namespace i18n
