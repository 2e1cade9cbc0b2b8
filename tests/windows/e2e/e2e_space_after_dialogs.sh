#!/usr/bin/env bash
# tavrin.exe under Wine, at 96 or 144 DPI: after the about dialog, the
# colour dialog and the surprise dialog close, Space pressed at once, with
# the pointer over the desktop, freezes and copies (or resumes), each dialog
# several times.
#   e2e_space_after_dialogs.sh ZIP WORK 96|144 [rounds]
set -euo pipefail
. "$(dirname "$0")/wine_e2e_common.sh"
wine_e2e_session "$@"
dpi=${3:?usage: e2e_space_after_dialogs.sh ZIP WORK 96|144 [rounds]}
rounds=${4:-3}
wine_font_replacements
wine_reg '[HKEY_CURRENT_USER\Control Panel\Desktop]' "\"LogPixels\"=dword:$(printf %08x "$dpi")"
desktop='#1F6FB2'
xsetroot -solid "$desktop"

at() { echo $(($1 * dpi / 96)); }
start_tavrin LC_ALL=C.UTF-8
desktop_x=$((X + WIDTH + 200))
xdotool mousemove "$desktop_x" 300
preview_x=$((X + $(at 300))) preview_y=$((Y + $(at 150)))
badge_x=$((X + $(at 117))) badge_y=$((Y + $(at 31)))
LIVE='#10B981' FROZEN='#F59E0B'

# A failure leaves a picture of the screen in WORK/failure.png.
fail_seen() { shot failure; fail "$* (WORK/failure.png)"; }

shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

live_on() {  # live_on <colour> <after what>
  wait_for 10 pixel_is "$badge_x" "$badge_y" "$LIVE" ||
    fail_seen "badge shows $(pixel "$badge_x" "$badge_y"), not live, $2"
  wait_for 10 pixel_is "$preview_x" "$preview_y" "$1" ||
    fail_seen "preview shows $(pixel "$preview_x" "$preview_y"), not $1, $2"
}
frozen_copied() {  # frozen_copied <hex> <after what>
  wait_for 10 clipboard_is "$1" || fail_seen "after $2 Space left '$(clipboard)' on the clipboard"
  wait_for 5 pixel_is "$badge_x" "$badge_y" "$FROZEN" ||
    fail_seen "after $2 the badge shows $(pixel "$badge_x" "$badge_y")"
}

# The middle (median x and y) of the pixels of one colour in a window: a
# filled button's, where the colour is the button's fill.
colour_middle() {  # window #RRGGBB
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$1" | tr '\n' ' ')
  eval "$geometry"
  import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -depth 8 ppm:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
parts = data.split(maxsplit=4)
w, h, body = int(parts[1]), int(parts[2]), parts[4]
want = bytes.fromhex(sys.argv[1][1:])
hits = [(i // 3 % w, i // 3 // w) for i in range(0, w * h * 3, 3) if body[i:i + 3] == want]
xs, ys = sorted(p[0] for p in hits), sorted(p[1] for p in hits)
print(int(sys.argv[2]) + xs[len(xs) // 2], int(sys.argv[3]) + ys[len(ys) // 2]) if hits else print()
' "$2" "$X" "$Y"
}

# close_then_space <title> <how> [live]: a key (Escape, Return) or "click"
# on the dialog's blue button; then Space as soon as the dialog is gone (and,
# when the dialog leaves the window live, its reading shows the desktop).
close_then_space() {
  local dialog at_button
  dialog=$(xdotool search --onlyvisible --name "^$1\$" | sed -n 1p)
  if [ "$2" = click ]; then
    at_button=$(colour_middle "$dialog" '#2563EB')
    [ -n "$at_button" ] || fail "no blue button in '$1'"
    # shellcheck disable=SC2086
    xdotool mousemove $at_button click 1 mousemove "$desktop_x" 300
  else
    xdotool mousemove "$desktop_x" 300 key "$2"
  fi
  if ! wait_for 10 bash -c "! xdotool search --onlyvisible --name '^$1\$' >/dev/null 2>&1"; then
    fail_seen "'$1' still open after $2"
  fi
  # A window left live has followed the pointer to the desktop.
  if [ "${3:-}" = live ]; then
    wait_for 5 pixel_is "$preview_x" "$preview_y" "$desktop" ||
      fail_seen "preview shows $(pixel "$preview_x" "$preview_y"), not $desktop, after '$1' closed ($2)"
  fi
  xdotool key space
}

# open_then_close <title> <x> <y> <how> [live]: the window's button at x, y
# opens the dialog, which is then closed as close_then_space does.
open_then_close() {
  xdotool mousemove $((X + $(at $2))) $((Y + $(at $3))) click 1
  wait_for 20 shown "$1" || fail "no '$1' dialog"
  sleep 0.5
  close_then_space "$1" "$4" "${5:-}"
}

live_on "$desktop" "at start"
for ((round = 1; round <= rounds; round++)); do
  for how in Escape click; do
    echo -n none | xclip -selection clipboard
    open_then_close 'About Tavrin' 273 31 "$how" live
    frozen_copied "$desktop" "the about dialog ($how, round $round)"
    xdotool key space
    live_on "$desktop" "resumed after the about dialog ($how, round $round)"
  done
  echo -n none | xclip -selection clipboard
  open_then_close 'Select color from palette' 345 579 Escape live
  frozen_copied "$desktop" "the cancelled colour dialog (round $round)"
  xdotool key space
  live_on "$desktop" "resumed after the cancelled colour dialog (round $round)"
  # A chosen colour freezes by itself: Space resumes.
  open_then_close 'Select color from palette' 345 579 Return
  live_on "$desktop" "Space after a colour was chosen (round $round)"
done

# The surprise: its pair of colours recorded in turn, after another one.
for ((round = 1; round <= rounds; round++)); do
  for desktop in '#1F6FB2' '#3C7A2E' '#A45BD1'; do
    xsetroot -solid "$desktop"
    live_on "$desktop" "over $desktop (round $round)"
    echo -n none | xclip -selection clipboard
    xdotool key space
    [ "$desktop" = '#A45BD1' ] && break
    frozen_copied "$desktop" "a freeze over $desktop (round $round)"
    xdotool key space
  done
  wait_for 20 shown 'Surprise in Tavrin!' || fail_seen "no surprise dialog (round $round)"
  sleep 0.5
  # Its "Awesome!" button, or Escape; the window stays frozen behind it.
  if [ $((round % 2)) = 1 ]; then how=click; else how=Escape; fi
  close_then_space 'Surprise in Tavrin!' "$how"
  live_on "$desktop" "Space after the surprise dialog ($how, round $round)"
  echo -n none | xclip -selection clipboard
  xdotool key space
  frozen_copied "$desktop" "a freeze after the surprise dialog (round $round)"
  xdotool key space
done

kill -0 "$pid" 2>/dev/null || fail "tavrin.exe ended by itself"
close_with_click $((X + $(at 412))) $((Y + $(at 31)))
echo "$rounds rounds at $dpi DPI: Space froze or resumed at once after each dialog closed"
