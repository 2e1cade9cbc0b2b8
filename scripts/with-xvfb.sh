#!/usr/bin/env bash
# Runs a command under a virtual X server of its own:
#   with-xvfb.sh [--screen WxHxD] -- command args...
# The server takes a free display (-displayfd), keeps its state between
# clients (-noreset) and is stopped by its process id when the command ends.
set -euo pipefail
screen=1280x1024x24
while [ $# -gt 0 ]; do
  case "$1" in
    --screen) screen=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done

fifo_dir=$(mktemp -d)
trap 'rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "$screen" 3>"$fifo_dir/display" \
  >/dev/null 2>"$fifo_dir/xvfb.log" &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -rf "$fifo_dir"' EXIT
if ! read -r -t 20 display <"$fifo_dir/display"; then
  echo "with-xvfb: Xvfb did not start" >&2
  cat "$fifo_dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$display"
unset WAYLAND_DISPLAY
set +e
"$@"
rc=$?
exit $rc
