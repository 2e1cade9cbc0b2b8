#!/usr/bin/env bash
# Runs Windows programs under Wine, headless and unattended.
#   wine.sh session PREFIX -- command args...
#       Runs a (Linux) command inside a Wine session of its own: a 24-bit
#       virtual X server, the 64-bit prefix PREFIX (made on first use) and
#       one persistent wineserver for the whole command, stopped at its end.
#       TAVRIN_WINE_SCREEN sets the X server's screen (1024x768x24).
#   wine.sh run PREFIX program.exe args...
#       Runs one Windows program; CMake's cross-compiling emulator. Inside a
#       session it joins it; outside one it opens a session for itself.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

mode=${1:?usage: wine.sh session|run PREFIX ...}
prefix=${2:?usage: wine.sh session|run PREFIX ...}
shift 2
mkdir -p "$(dirname "$prefix")"
prefix=$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")

export WINEPREFIX=$prefix WINEARCH=win64
export WINEDEBUG=-all
# No .NET or HTML engine to install, no desktop menu entries, and no
# debugger: a crash ends the program with a non-zero exit code.
export WINEDLLOVERRIDES="mscoree=d;mshtml=d;winedbg.exe=d;winemenubuilder.exe=d"

# Makes the prefix once: without a window manager, Wine's managed windows
# wait two seconds for one on every destruction, so none is managed.
make_prefix() {
  [ -f "$WINEPREFIX/.tavrin-ready" ] && return 0
  # A prefix cut short is made anew; anything else is left alone.
  if [ -e "$WINEPREFIX" ] && [ ! -f "$WINEPREFIX/system.reg" ] && [ -n "$(ls -A "$WINEPREFIX")" ]; then
    echo "wine.sh: $WINEPREFIX is not a Wine prefix" >&2
    return 1
  fi
  local log=$WINEPREFIX.log try
  for try in 1 2; do
    rm -rf "$WINEPREFIX"
    dlls_from_inf=
    if init_prefix </dev/null >"$log" 2>&1; then
      if [ -n "$dlls_from_inf" ]; then
        echo "wine.sh: Wine's setup left no system DLLs in $WINEPREFIX; wine.inf installed them" >&2
        prefix_report >&2
      fi
      break
    fi
    # A prefix that could not be made is made again once, from nothing.
    echo "wine.sh: could not make the Wine prefix $WINEPREFIX (try $try of 2):" >&2
    cat "$log" >&2
    prefix_report >&2
    [ "$try" = 1 ] || return 1
    wineserver --kill </dev/null >/dev/null 2>&1 || true
  done
  touch "$WINEPREFIX/.tavrin-ready"
}

# Wine's errors go to the log (shown only if this fails), not its fixmes.
init_prefix() {
  WINEDEBUG=fixme-all timeout 300 wineboot --init && timeout 120 wineserver --wait || return 1
  if ! has_system_dlls; then
    # wineboot skips its install passes, silently, when it cannot start
    # them; they are the two sections of wine.inf run below, which Wine
    # runs in its bootstrap mode so that they need no DLLs in the prefix.
    echo "wine.sh: Wine's setup left no system DLLs in the prefix; installing them directly"
    dlls_from_inf=1
    install_section PreInstall && install_section DefaultInstall || return 1
    if ! has_system_dlls; then
      echo "wine.sh: wine.inf installed no system DLLs either"
      return 1
    fi
  fi
  timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f &&
    timeout 120 wineserver --wait
}

has_system_dlls() {
  [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ]
}

install_section() {
  local inf
  inf=$(dirname "$(readlink -f "$(command -v wine)")")/../share/wine/wine.inf
  [ -f "$inf" ] || inf=/usr/share/wine/wine.inf
  WINEDEBUG=fixme-all WINEBOOTSTRAPMODE=1 timeout 300 wine 'C:\windows\system32\rundll32.exe' \
    setupapi,InstallHinfSection "$1" 128 "\\\\?\\Z:$(readlink -f "$inf" | tr / '\\')" &&
    timeout 120 wineserver --wait
}

# What a failed prefix leaves to go on: Wine, the disk, the limits.
prefix_report() {
  echo "wine.sh: $(wine --version 2>&1); $(ls "$WINEPREFIX/drive_c/windows/system32" 2>/dev/null | wc -l) files in system32"
  echo "wine.sh: open files $(ulimit -n), processes $(ulimit -u); file system:"
  findmnt -T "$(dirname "$WINEPREFIX")" -o TARGET,FSTYPE,OPTIONS 2>&1 | tail -n 1
  df -h "$(dirname "$WINEPREFIX")" | tail -n 1
}

case $mode in
  session)
    [ "${1:-}" = -- ] && shift
    if [ -z "${TAVRIN_WINE_XVFB:-}" ]; then
      TAVRIN_WINE_XVFB=1 exec "$here/with-xvfb.sh" --screen "${TAVRIN_WINE_SCREEN:-1024x768x24}" -- "$0" session "$prefix" -- "$@"
    fi
    # One session per prefix at a time.
    exec 9>>"$prefix.lock"
    flock -w 600 9
    make_prefix
    wineserver --persistent </dev/null >>"$prefix.log" 2>&1
    trap 'wineserver --kill </dev/null 2>/dev/null || true' EXIT
    export TAVRIN_WINE_SESSION=$WINEPREFIX
    set +e
    "$@"
    exit $?
    ;;
  run)
    if [ "${TAVRIN_WINE_SESSION:-}" != "$WINEPREFIX" ]; then
      exec "$0" session "$prefix" -- "$0" run "$prefix" "$@"
    fi
    # Processes that Wine starts for the session (services, the desktop)
    # inherit the standard error of the program that needed them and keep
    # it open: never let that be the caller's pipe. Wine's messages are
    # shown once the program has ended.
    messages=$(mktemp "$prefix.messages.XXXXXX")
    trap 'cat "$messages" >&2; rm -f "$messages"' EXIT
    wine "$@" </dev/null 2>"$messages"
    ;;
  *)
    echo "usage: wine.sh session|run PREFIX ..." >&2
    exit 2
    ;;
esac
