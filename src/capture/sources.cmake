# Sources of the screen capturer, by what they need. Included by
# src/capture/CMakeLists.txt and by builds without the toolkit (a Windows
# cross build of the capturer and its tests).
set(TAVRIN_CAPTURE_SOURCES            # no toolkit, no platform headers
  ${CMAKE_CURRENT_LIST_DIR}/pixel_capture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory_gdi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/default_win32_api.cpp
)
set(TAVRIN_CAPTURE_WIN32_SOURCES      # <windows.h>, user32, gdi32
  ${CMAKE_CURRENT_LIST_DIR}/gdi_win32_api.cpp
)
set(TAVRIN_CAPTURE_X11_SOURCES        # xcb
  ${CMAKE_CURRENT_LIST_DIR}/x11_win32_api.cpp
)
set(TAVRIN_CAPTURE_QT_SOURCES         # QImage and QPixmap variants
  ${CMAKE_CURRENT_LIST_DIR}/pixel_capture_qt.cpp
)
