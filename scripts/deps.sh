#!/usr/bin/env bash
# Installs the Debian packages Tavrin needs that are missing.
#   scripts/deps.sh run    what building and running the program needs
#   scripts/deps.sh test   that, plus what the test suite needs
set -euo pipefail

run_pkgs=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libxcb1-dev libxcb-randr0-dev libpixman-1-dev libpng-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-noto-color-emoji fonts-dejavu-core
)
test_pkgs=(
  xvfb xauth xdotool xclip x11-xserver-utils x11-utils python3
)

want=("${run_pkgs[@]}")
if [ "${1:-test}" = test ]; then
  want+=("${test_pkgs[@]}")
fi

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
