/*
 * Picks the screen access at compile time: GDI on Windows, X11 on other systems.
 */
#include "capture/win32_api.h"

#ifdef _WIN32
#include "capture/gdi_win32_api.h"
#else
#include "capture/x11_win32_api.h"
#endif

std::shared_ptr<Win32Api> make_default_win32_api()
{
#ifdef _WIN32
    return std::make_shared<GdiWin32Api>();
#else
    return std::make_shared<X11Win32Api>();
#endif
}
