#include "app/app_user_model_id.h"

#ifdef _WIN32
#include <windows.h>
#endif

bool register_app_user_model_id()
{
#ifdef _WIN32
    // Only a shell library that is already there: loading it just for this
    // would cost more than the grouping is worth.
    HMODULE shell = GetModuleHandleW(L"shell32.dll");
    if (!shell)
        return false;
    using SetId = HRESULT(WINAPI*)(PCWSTR);
    const auto set_id = reinterpret_cast<SetId>(
        reinterpret_cast<void*>(GetProcAddress(shell, "SetCurrentProcessExplicitAppUserModelID")));
    if (!set_id)
        return false;
    set_id(APP_USER_MODEL_ID);
    return true;
#else
    return false;
#endif
}
