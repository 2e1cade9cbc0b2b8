#pragma once

// The application user model ID under which the shell groups the program's
// windows.
inline constexpr const wchar_t* APP_USER_MODEL_ID = L"Orvane.Tavrin";

// Registers APP_USER_MODEL_ID with the shell when its library is already
// loaded into the process and offers the call; otherwise does nothing.
// Returns whether the call was made.
bool register_app_user_model_id();
