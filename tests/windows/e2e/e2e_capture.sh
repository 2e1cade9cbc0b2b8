#!/usr/bin/env bash
# tavrin.exe's real Windows capture under Wine, at 96 or 144 DPI (the
# prefix's LogPixels): over a desktop whose every pixel encodes its place,
# the pointer is moved with xdotool to points away from the window, one of
# them at a screen corner; the preview follows, Space copies the HEX of the
# physical pixel under the pointer, the first history slot shows it and the
# magnifier's cells show the pixels around it.
#   e2e_capture.sh ZIP WORK 96|144
set -euo pipefail
. "$(dirname "$0")/wine_e2e_common.sh"
wine_e2e_session "$@"
dpi=${3:?usage: e2e_capture.sh ZIP WORK 96|144}
wine_font_replacements
wine_reg '[HKEY_CURRENT_USER\Control Panel\Desktop]' "\"LogPixels\"=dword:$(printf %08x "$dpi")"
paint_pattern
pixel_is 700 3 "$(pattern_at 700 3)" || fail "the desktop shows $(pixel 700 3), not the pattern"

# Window places in physical pixels: the toolkit scales by dpi / 96.
at() { echo $(($1 * dpi / 96)); }
start_tavrin
[ "$WIDTH" = $(((445 * dpi + 95) / 96)) ] && [ "$HEIGHT" = $(((695 * dpi + 95) / 96)) ] ||
  fail "window is ${WIDTH}x${HEIGHT} at $dpi DPI"

# Beyond the screen the capture reads black.
expected_at() {
  if [ "$1" -lt 0 ] || [ "$2" -lt 0 ] || [ "$1" -ge 1920 ] || [ "$2" -ge 1200 ]; then
    echo "#000000"
  else
    pattern_at "$1" "$2"
  fi
}

# The magnifier: 13 x 13 cells of 10 x 10 in the 130 x 130 box at 20, 58.
mag_x=$((X + $(at 20))); mag_y=$((Y + $(at 58)))
cell_centre() { echo $(( $1 + ($2 * 10 + 5) * dpi / 96 )); }
check_magnifier() {  # pointer x, y
  local dx dy cx cy want
  # The corner cells lie partly under the rounded border.
  for d in "-6 0" "6 0" "0 -6" "0 6" "-5 -5" "5 5" "0 0" "-3 2" "5 -1"; do
    read -r dx dy <<<"$d"
    cx=$(cell_centre $mag_x $((dx + 6))); cy=$(cell_centre $mag_y $((dy + 6)))
    want=$(expected_at $(($1 + dx)) $(($2 + dy)))
    pixel_is $cx $cy "$want" ||
      fail "magnifier cell ($dx, $dy) at $1,$2 shows $(pixel $cx $cy), not $want"
  done
}

preview_x=$((X + $(at 300))); preview_y=$((Y + $(at 150)))
slot_x=$((X + $(at 61))); slot_y=$((Y + $(at 507)))
checked=0
for point in "150 200" "1800 1000" "0 1199" "1919 0" "1000 1150"; do
  read -r px py <<<"$point"
  if [ $px -ge $X ] && [ $px -lt $((X + WIDTH)) ] && [ $py -ge $Y ] && [ $py -lt $((Y + HEIGHT)) ]; then
    fail "point $px,$py is under the window ($X,$Y ${WIDTH}x${HEIGHT})"
  fi
  want=$(pattern_at $px $py)
  xdotool mousemove $px $py
  wait_for 10 pixel_is $preview_x $preview_y "$want" ||
    fail "preview at $px,$py shows $(pixel $preview_x $preview_y), not $want"
  xdotool key space
  wait_for 10 clipboard_is "$want" ||
    fail "clipboard holds '$(clipboard)' at $px,$py, not $want"
  wait_for 5 pixel_is $slot_x $slot_y "$want" ||
    fail "first history slot shows $(pixel $slot_x $slot_y) at $px,$py, not $want"
  [ $checked -gt 0 ] || shot "capture-$dpi"
  check_magnifier $px $py
  # Space again lets the reading follow the pointer.
  xdotool key space
  checked=$((checked + 1))
done
kill -0 "$pid" 2>/dev/null || fail "tavrin.exe ended by itself"
close_with_click $((X + $(at 412))) $((Y + $(at 31)))
echo "$checked points at $dpi DPI: clipboard, history and magnifier show the pixel under the pointer"
