#!/usr/bin/env bash
# The Windows parts for real: installs what is missing, cross-compiles the
# toolkit-free Windows code and the executable's resources with MinGW-w64
# into build-windows/, and runs their tests under Wine, in a Wine session
# of their own (a fresh 64-bit prefix in the build tree the first time).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TAVRIN_WINDOWS_BUILD_DIR:-build-windows}
scripts/deps.sh windows
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S cross -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build"
scripts/wine.sh session "$build/wineprefix" -- \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
