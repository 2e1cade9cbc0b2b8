# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (POSIX thread
# model), linking everything static: cmake --toolchain cmake/mingw-w64-x86_64.cmake ...
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64-shared.cmake)

# Everything static, so the executables run without any MinGW DLL beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
