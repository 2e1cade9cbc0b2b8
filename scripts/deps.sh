#!/usr/bin/env bash
# Installs the Debian packages Tavrin needs that are missing.
#   scripts/deps.sh run      what building and running the program needs
#   scripts/deps.sh test     that, plus what the test suite needs (the
#                            Windows checks included)
#   scripts/deps.sh windows  what the Windows checks alone need: the
#                            MinGW-w64 cross build, Wine and its X server
#   scripts/deps.sh reliability  what the native suite needs, plus clang and
#                            libFuzzer for the fuzz target
#   scripts/deps.sh sources  a deb-src entry beside each Debian deb entry
#                            that lacks one, so apt-get source works (the
#                            Windows toolkit is built from Debian's sources)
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
  dpkg-dev meson pkg-config libz-mingw-w64-dev qt6-base-dev qt6-base-dev-tools
  zip unzip fonts-wine fonts-dejavu-core locales
  xdotool xclip x11-utils imagemagick python3
)

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  sudo_cmd=(false)
fi
export DEBIAN_FRONTEND=noninteractive

# The Spanish locale the Windows interface-language test starts the program in.
ensure_locale() {
  locale -a 2>/dev/null | grep -ix 'es_ES.utf8' >/dev/null && return 0
  if [ "${sudo_cmd[0]:-}" = false ]; then
    echo "The es_ES.UTF-8 locale is missing. As root: enable it in /etc/locale.gen and run locale-gen" >&2
    exit 1
  fi
  "${sudo_cmd[@]}" sed -i 's/^# *\(es_ES.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^es_ES.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'es_ES.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
}

if [ "${1:-}" = sources ]; then
  # deb822 stanzas (Types: deb) of Debian's own archive get a deb-src twin:
  # same address, suites, components and key.
  list=/etc/apt/sources.list.d/tavrin-deb-src.sources
  if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
    twins=$(python3 - <<'PY'
import glob, re
out = []
for path in sorted(glob.glob('/etc/apt/sources.list.d/*.sources')):
    for stanza in re.split(r'\n\s*\n', open(path).read()):
        fields = {}
        for line in stanza.splitlines():
            if line.startswith('#') or ':' not in line:
                continue
            key, value = line.split(':', 1)
            fields[key.strip()] = value.strip()
        types = fields.get('Types', '').split()
        if 'deb' in types and 'deb-src' not in types and 'debian.org' in fields.get('URIs', ''):
            fields['Types'] = 'deb-src'
            out.append('\n'.join(f'{k}: {v}' for k, v in fields.items()))
print('\n\n'.join(out))
PY
)
    if [ -z "$twins" ] && [ -f /etc/apt/sources.list ]; then
      twins=$(sed -n 's/^deb \(.*debian\.org.*\)/deb-src \1/p' /etc/apt/sources.list)
      list=/etc/apt/sources.list.d/tavrin-deb-src.list
    fi
    printf '%s\n' "$twins" | "${sudo_cmd[@]}" tee "$list" >/dev/null
    "${sudo_cmd[@]}" apt-get update -qq
  fi
  exit 0
fi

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
if [ ${#missing[@]} -gt 0 ]; then
  install=(apt-get install -y --no-install-recommends "${missing[@]}")
  if [ "${sudo_cmd[0]:-}" = false ]; then
    echo "Missing packages. Install them as root with:" >&2
    echo "  apt-get update && ${install[*]}" >&2
    exit 1
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" "${install[@]}" -qq
fi
case "${1:-test}" in test|windows) ensure_locale ;; esac
