#!/usr/bin/env bash
# Installs the Debian packages Tavrin needs that are missing.
#   scripts/deps.sh run      what building and running the program needs
#   scripts/deps.sh test     that, plus what the test suite needs (the
#                            Windows checks included)
#   scripts/deps.sh windows  what the Windows checks alone need: the
#                            MinGW-w64 cross build, Wine and its X server
#   scripts/deps.sh reliability  what the native suite needs, plus clang and
#                            libFuzzer for the fuzz target
set -euo pipefail

run_pkgs=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libxcb1-dev libxcb-randr0-dev libpixman-1-dev libpng-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-noto-color-emoji fonts-dejavu-core
)
test_pkgs=(
  xvfb xauth xdotool xclip x11-xserver-utils x11-utils python3 imagemagick xcompmgr
  libxcb-res0-dev
)
reliability_pkgs=(
  clang-14 libclang-rt-14-dev
)
windows_pkgs=(
  cmake ninja-build googletest g++-mingw-w64-x86-64-posix wine wine64 xvfb
)

case "${1:-test}" in
  test) want=("${run_pkgs[@]}" "${test_pkgs[@]}" "${windows_pkgs[@]}") ;;
  windows) want=("${windows_pkgs[@]}") ;;
  reliability) want=("${run_pkgs[@]}" "${test_pkgs[@]}" "${reliability_pkgs[@]}") ;;
  *) want=("${run_pkgs[@]}") ;;
esac

missing=()
for p in "${want[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)
  [ "${status:0:2}" = "ii" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

install=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "Missing packages. Install them as root with:" >&2
  echo "  apt-get update && ${install[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" "${install[@]}" -qq
