#pragma once

// The program's version as the about dialog shows it.
inline constexpr char APP_VERSION[] = "1.0";
