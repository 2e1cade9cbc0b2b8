/*
 * Asks Windows for the interface language id; other platforms get an empty answer.
 */
#include "core/ui_language_query.h"

#ifdef _WIN32
#include <windows.h>
#endif

std::optional<std::uint16_t> query_user_default_ui_language()
{
#ifdef _WIN32
    return static_cast<std::uint16_t>(GetUserDefaultUILanguage());
#else
    return std::nullopt;
#endif
}
