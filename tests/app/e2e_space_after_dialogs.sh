#!/usr/bin/env bash
# End to end under a virtual X server without a window manager: after the
# about dialog, the colour dialog and the surprise dialog close, the window
# has the keyboard again, so that Space freezes and copies (or resumes) at
# once, with the pointer over the desktop.
#   e2e_space_after_dialogs.sh <tavrin executable>
set -euo pipefail
tavrin=$1
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

. "$(dirname "$0")/e2e_common.sh"

export XDG_RUNTIME_DIR="$work"
export LC_ALL=C.UTF-8   # English: the dialogs are found by their titles
xsetroot -solid '#1F6FB2'
launch_tavrin "$tavrin"
desktop_x=$((X + WIDTH + 200))
xdotool mousemove "$desktop_x" 300
preview_x=$((X + 300)) preview_y=$((Y + 150))
badge_x=$((X + 117)) badge_y=$((Y + 31))
LIVE='#10B981' FROZEN='#F59E0B'

focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ]; }
dialog_shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# open_dialog <title> <x> <y>: clicks the window's button at x, y (window
# coordinates) and waits for the dialog.
open_dialog() {
  xdotool mousemove $((X + $2)) $((Y + $3)) click 1
  wait_for 10 dialog_shown "$1" || fail "no '$1' dialog"
  sleep 0.3
}

# close_then_space <title> <key>: the key closes it; then the window must take
# the keyboard back by itself, and Space is pressed over the desktop.
close_then_space() {
  xdotool mousemove "$desktop_x" 300
  xdotool key "$2"
  wait_for 5 bash -c "! xdotool search --onlyvisible --name '^$1\$' >/dev/null 2>&1" ||
    fail "'$1' still open after $2"
  wait_for 2 focused || fail "after '$1' closed the focus is on $(xdotool getwindowfocus), not the window"
  xdotool key space
}

live_on() {  # live_on <colour>: live, the preview showing the colour
  wait_for 5 pixel_is "$badge_x" "$badge_y" "$LIVE" || fail "badge shows $(pixel "$badge_x" "$badge_y"), not live"
  wait_for 10 pixel_is "$preview_x" "$preview_y" "$1" || fail "preview shows $(pixel "$preview_x" "$preview_y")"
}

frozen_copied() {  # frozen_copied <hex> <after what>
  wait_for 5 clipboard_is "$1" ||
    fail "after $2 Space left '$(xclip -o -selection clipboard 2>/dev/null || true)' on the clipboard"
  wait_for 5 pixel_is "$badge_x" "$badge_y" "$FROZEN" || fail "after $2 the badge shows $(pixel "$badge_x" "$badge_y")"
}

xdotool windowfocus --sync "$win"
live_on '#1F6FB2'

# The about dialog, closed by Escape and by its default button.
for key in Escape Return; do
  echo -n none | xclip -selection clipboard
  open_dialog 'About Tavrin' 273 31
  close_then_space 'About Tavrin' "$key"
  frozen_copied '#1F6FB2' "the about dialog ($key)"
  xdotool key space
  live_on '#1F6FB2'
done

# The colour dialog: cancelled, Space freezes and copies; a colour chosen
# freezes by itself, and Space resumes.
echo -n none | xclip -selection clipboard
open_dialog 'Select color from palette' 345 579
close_then_space 'Select color from palette' Escape
frozen_copied '#1F6FB2' "the cancelled colour dialog"
xdotool key space
live_on '#1F6FB2'
open_dialog 'Select color from palette' 345 579
close_then_space 'Select color from palette' Return
live_on '#1F6FB2'

# The surprise: its pair of colours recorded in turn.
xsetroot -solid '#3C7A2E'
live_on '#3C7A2E'
xdotool key space
frozen_copied '#3C7A2E' "a first freeze"
xdotool key space
xsetroot -solid '#A45BD1'
live_on '#A45BD1'
xdotool key space
wait_for 10 dialog_shown 'Surprise in Tavrin!' || fail "no surprise dialog"
sleep 0.3
close_then_space 'Surprise in Tavrin!' Escape
live_on '#A45BD1'
xdotool key space
frozen_copied '#A45BD1' "the surprise dialog"

kill -0 "$pid" || fail "tavrin exited"
echo "Space froze or resumed at once after each dialog closed"
