#!/usr/bin/env bash
# Builds the whole program for Windows against the cached Windows toolkit
# (scripts/windows-toolkit.sh) and lays it out as a Windows user receives
# it: tavrin.exe with assets/, the toolkit's DLLs and plug-ins, pixman,
# libpng, zlib and the MinGW runtime DLLs, zipped as
# build-windows/dist/tavrin-<version>-windows-x64.zip. Fails when anything
# in the layout imports a DLL that is neither in it nor part of Windows.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${TAVRIN_WINDOWS_BUILD_DIR:-build-windows}
app=$build/app
dist=$build/dist
mingw=x86_64-w64-mingw32
{ read -r qt; read -r pixman; read -r png; } < <(scripts/windows-toolkit.sh)

# pkg-config answers for the target's libraries only; the toolkit's find
# roots must also hold their prefixes or CMake finds no library file.
export PKG_CONFIG_LIBDIR=$pixman/lib/pkgconfig:$png/lib/pkgconfig:/usr/$mingw/lib/pkgconfig
if [ ! -f "$app/CMakeCache.txt" ]; then
  cmake -S . -B "$app" -G Ninja \
    --toolchain "$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64-shared.cmake" \
    -DQT_ADDITIONAL_PACKAGES_PREFIX_PATH="$pixman;$png" \
    -DCMAKE_BUILD_TYPE=Release -DTAVRIN_PACKAGED=ON \
    -DTAVRIN_BUILD_TESTS=OFF -DTAVRIN_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$app" --target tavrin
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$app/CMakeCache.txt")
name=tavrin-$version-windows-x64
layout=$dist/$name
rm -rf "$layout"
cmake --install "$app" --prefix "$layout" --strip >/dev/null

# The toolkit's plug-ins the program loads: the Windows platform and the ICO
# reader (PNG is built into Qt6Gui).
mkdir -p "$layout/platforms" "$layout/imageformats"
cp "$qt/plugins/platforms/qwindows.dll" "$layout/platforms/"
cp "$qt/plugins/imageformats/qico.dll" "$layout/imageformats/"

# Every DLL imported by something in the layout comes from these folders,
# or is part of Windows.
gcc_runtime=$(dirname "$($mingw-g++-posix -print-libgcc-file-name)")
search=("$qt/bin" "$pixman/bin" "$png/bin" "/usr/$mingw/bin" "/usr/$mingw/lib" "$gcc_runtime")
find_dll() {
  local dir hit
  for dir in "${search[@]}"; do
    hit=$(find "$dir" -maxdepth 1 -iname "$1" -print -quit 2>/dev/null)
    [ -n "$hit" ] && { echo "$hit"; return 0; }
  done
  return 1
}
pending=("$layout/tavrin.exe" "$layout/platforms/qwindows.dll" "$layout/imageformats/qico.dll")
while [ ${#pending[@]} -gt 0 ]; do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  while IFS= read -r dll; do
    [ -e "$layout/$dll" ] && continue
    scripts/windows-imports.sh system "$dll" && continue
    if source=$(find_dll "$dll"); then
      cp "$source" "$layout/$dll"
      $mingw-strip --strip-unneeded "$layout/$dll"
      pending+=("$layout/$dll")
    fi
  done < <(scripts/windows-imports.sh imports "$file")
done
scripts/windows-imports.sh check "$layout"

rm -f "$dist/$name.zip"
(cd "$dist" && zip -qr9 "$name.zip" "$name")
echo "$dist/$name.zip"
