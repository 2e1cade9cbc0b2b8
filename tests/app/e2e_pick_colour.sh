#!/usr/bin/env bash
# End to end under a virtual X server: start tavrin, point at a known colour
# on the desktop, check the window shows it, freeze with Space, read the
# clipboard and the history, switch to dark mode and close. Screenshots of
# both themes land in $TAVRIN_SHOTS when set.
#   e2e_pick_colour.sh <tavrin executable>
set -euo pipefail
tavrin=$1
shots=${TAVRIN_SHOTS:-}
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

. "$(dirname "$0")/e2e_common.sh"

export XDG_RUNTIME_DIR="$work"
xsetroot -solid '#3C7A2E'
launch_tavrin "$tavrin"
[ "$WIDTH" = 445 ] && [ "$HEIGHT" = 695 ] || fail "window is ${WIDTH}x${HEIGHT}"

# Point well away from the window, at the desktop's colour.
xdotool mousemove $((X + WIDTH + 200)) 300
# The preview box, right of the magnifier, is filled with the centre colour.
preview_x=$((X + 300)); preview_y=$((Y + 150))
wait_for 10 pixel_is $preview_x $preview_y "#3C7A2E" ||
  fail "preview shows $(pixel $preview_x $preview_y)"

xdotool windowfocus --sync "$win" key space
wait_for 5 clipboard_is "#3C7A2E" ||
  fail "clipboard holds '$(xclip -o -selection clipboard 2>/dev/null || true)'"

# The history's first slot now shows the frozen colour.
slot_x=$((X + 61)); slot_y=$((Y + 507))
wait_for 5 pixel_is $slot_x $slot_y "#3C7A2E" ||
  fail "first history slot shows $(pixel $slot_x $slot_y)"
[ -z "$shots" ] || import -window root "$shots/light.png"

# Dark mode: the theme button in the header.
xdotool mousemove $((X + 309)) $((Y + 31)) click 1
wait_for 5 pixel_is $((X + 10)) $((Y + 300)) "#11141A" ||
  fail "dark root frame shows $(pixel $((X + 10)) $((Y + 300)))"
[ -z "$shots" ] || import -window root "$shots/dark.png"

kill -0 "$pid" || fail "tavrin exited"

# The close button ends the program with exit code 0.
xdotool mousemove $((X + 412)) $((Y + 31)) click 1
wait_for 10 bash -c "! kill -0 $pid 2>/dev/null" || fail "still running after close"
rc=0; wait "$pid" || rc=$?
[ "$rc" = 0 ] || fail "exit code $rc"
echo "picked #3C7A2E, closed with exit code 0"
