#pragma once

#include <cstdint>
#include <optional>

// The user's default interface language id as Windows reports it
// (GetUserDefaultUILanguage); empty where the system cannot be asked.
std::optional<std::uint16_t> query_user_default_ui_language();
