#!/usr/bin/env bash
# The Windows checks for real: installs what is missing, builds the Windows
# toolkit once per machine (scripts/windows-toolkit.sh, cached outside the
# clone), builds and zips tavrin.exe (scripts/package-windows.sh),
# cross-compiles the toolkit-free Windows code and the executable's
# resources with MinGW-w64 into build-windows/, and runs their tests and
# tavrin.exe's end-to-end tests under Wine. The unit tests share one Wine
# session (a fresh 64-bit prefix in the build tree the first time); every
# end-to-end test makes its own under build-windows/e2e/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TAVRIN_WINDOWS_BUILD_DIR:-build-windows}
scripts/deps.sh windows
zip=$(scripts/package-windows.sh | tail -n 1)
cmake -S cross -B "$build" -G Ninja -DTAVRIN_WINDOWS_ZIP="$PWD/$zip" >/dev/null
cmake --build "$build"
scripts/wine.sh session "$build/wineprefix" -- \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
