#!/usr/bin/env bash
# Builds, once per machine, what tavrin.exe links besides the MinGW runtime:
# Debian's own Qt (qt6-base, the host toolkit's source version, shared) and
# pixman and libpng, all for 64-bit Windows, and caches each install outside
# the clone, keyed by its source version and a hash of its build options.
#   windows-toolkit.sh      prints the three install prefixes (Qt, pixman,
#                           libpng), one a line, building what is missing
# The cache is ${TAVRIN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-~/.cache}/tavrin/windows};
# TAVRIN_JOBS (8) caps the build jobs. Each install is built in a temporary
# folder and moved into place whole, so an interrupted build leaves nothing
# that a later run trusts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${TAVRIN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tavrin/windows}
jobs=${TAVRIN_JOBS:-8}
toolchain=$root/cmake/mingw-w64-x86_64-shared.cmake
sysroot=/usr/x86_64-w64-mingw32
mkdir -p "$cache"

qt_options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
  # OpenGL off takes dynamic OpenGL off too, or the Windows plug-in fails to build.
  -DFEATURE_testlib=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_png=ON -DFEATURE_ico=ON -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  # Debian's tarball lacks the tablet headers and the Android deployment tool.
  -DFEATURE_tabletevent=OFF -DFEATURE_androiddeployqt=OFF
)
png_options=(
  -DCMAKE_BUILD_TYPE=Release -DPNG_SHARED=ON -DPNG_STATIC=OFF -DPNG_TESTS=OFF
  -DPNG_EXECUTABLES=OFF -DPNG_FRAMEWORK=OFF
)
pixman_options=(
  --buildtype=release --default-library=shared
  -Dtests=disabled -Dgtk=disabled -Dlibpng=disabled -Dopenmp=disabled
)

# The key of an install: source version and a hash of everything that shapes
# the build (options, toolchain file, compiler).
key() {
  local name=$1 version=$2
  shift 2
  local hash
  hash=$({ printf '%s\n' "$@"; cat "$toolchain"; x86_64-w64-mingw32-g++-posix --version | sed -n 1p; } |
         sha256sum | cut -c1-12)
  echo "$cache/$name-$version-$hash"
}

host_source_version() {
  dpkg-query -W -f='${source:Version}' "$1"
}

# Fetches and unpacks a Debian source package into the current folder:
# the wanted version, or if the archive no longer serves it, the newest
# revision of the same upstream release it does serve. Where the archive
# holds the upstream tarball but not Debian's changes, that tarball is
# unpacked alone after checking it against the signed .dsc. Prints the
# folder and the version it got.
fetch_source() {
  local package=$1 want=$2 upstream=${2%-*}
  upstream=${upstream#*:}
  local candidates version
  candidates=$( { echo "$want"; apt-cache showsrc "$package" | sed -n 's/^Version: //p' |
                 grep -F "$upstream-" | sort -rV; } | awk '!seen[$0]++')
  for version in $candidates; do
    if apt-get source -qq --download-only "$package=$version" >/dev/null 2>&1; then
      dpkg-source -q -x "${package}_${version#*:}.dsc" "src-$version" >/dev/null 2>&1
      echo "src-$version $version"
      return 0
    fi
  done
  version=$want
  local dsc=${package}_${version#*:}.dsc orig
  apt-get source -qq --download-only "$package=$version" >/dev/null 2>&1 || true
  orig=$(ls "${package}_${upstream}".orig.tar.* 2>/dev/null | sed -n 1p)
  if [ -f "$dsc" ] && [ -n "$orig" ] &&
     grep -q "$(sha256sum "$orig" | cut -d' ' -f1) $(stat -c %s "$orig") $orig" "$dsc"; then
    mkdir "src-$version"
    tar -xf "$orig" -C "src-$version" --strip-components=1
    echo "src-$version $version (upstream tarball only: Debian's changes were not served)"
    return 0
  fi
  echo "windows-toolkit.sh: cannot fetch the source of $package $want" >&2
  return 1
}

# Builds one install unless its key is cached. $3 is a function that
# configures, builds and installs from the source folder into $stage.
build_cached() {
  local name=$1 final=$2 builder=$3 package=$4 version=$5
  [ -f "$final/.complete" ] && return 0
  exec 8>>"$final.lock"
  flock 8
  if [ -f "$final/.complete" ]; then exec 8>&-; return 0; fi
  if ! apt-get source --print-uris "$package" >/dev/null 2>&1; then
    "$root/scripts/deps.sh" sources
  fi
  local work
  work=$(mktemp -d "$final.tmp.XXXXXX")
  trap "rm -rf '$work'" EXIT
  echo "windows-toolkit.sh: building $name $version for Windows into $final" >&2
  local got
  got=$(cd "$work" && fetch_source "$package" "$version")
  stage=$work/stage
  src=$work/${got%% *}
  build=$work/build
  local started=$SECONDS
  # errexit does not hold inside a tested command: the builders chain
  # their steps with &&.
  if ! (cd "$work" && "$builder") >"$work/build.log" 2>&1; then
    cp "$work/build.log" "$final.failed.log"
    grep -m 20 -B2 -A10 'FAILED:\|Error' "$work/build.log" >&2 || tail -40 "$work/build.log" >&2
    echo "windows-toolkit.sh: the $name build failed; its log: $final.failed.log" >&2
    return 1
  fi
  echo "${got#* }" >"$stage$final/SOURCE"
  touch "$stage$final/.complete"
  rm -rf "$final"
  mv "$stage$final" "$final"
  rm -rf "$work"
  trap - EXIT
  echo "windows-toolkit.sh: $name built in $((SECONDS - started)) s" >&2
  exec 8>&-
}

build_qt() {
  cmake -S "$src" -B "$build" -G Ninja --toolchain "$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$final_qt" "${qt_options[@]}" &&
  cmake --build "$build" -j "$jobs" &&
  DESTDIR=$stage cmake --install "$build"
}

build_png() {
  cmake -S "$src" -B "$build" -G Ninja --toolchain "$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$final_png" "${png_options[@]}" &&
  cmake --build "$build" -j "$jobs" &&
  DESTDIR=$stage cmake --install "$build"
}

build_pixman() {
  # No exe_wrapper: meson would run Wine in ~/.wine at configure time.
  cat >cross.ini <<EOF &&
[binaries]
c = 'x86_64-w64-mingw32-gcc-posix'
cpp = 'x86_64-w64-mingw32-g++-posix'
ar = 'x86_64-w64-mingw32-ar'
strip = 'x86_64-w64-mingw32-strip'
windres = 'x86_64-w64-mingw32-windres'
pkg-config = 'pkg-config'
[properties]
needs_exe_wrapper = true
[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
EOF
  meson setup "$build" "$src" --cross-file cross.ini --prefix="$final_pixman" "${pixman_options[@]}" &&
  ninja -C "$build" -j "$jobs" &&
  DESTDIR=$stage meson install -C "$build" --no-rebuild
}

qt_version=$(host_source_version qt6-base-dev)
png_version=$(host_source_version libpng-dev)
pixman_version=$(host_source_version libpixman-1-dev)
final_qt=$(key qt6-base "$qt_version" "${qt_options[@]}")
final_png=$(key libpng "$png_version" "${png_options[@]}")
final_pixman=$(key pixman "$pixman_version" "${pixman_options[@]}")

build_cached libpng "$final_png" build_png libpng1.6 "$png_version"
build_cached pixman "$final_pixman" build_pixman pixman "$pixman_version"
build_cached qt6-base "$final_qt" build_qt qt6-base "$qt_version"
printf '%s\n' "$final_qt" "$final_pixman" "$final_png"
