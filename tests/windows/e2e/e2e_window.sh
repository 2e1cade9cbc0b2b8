#!/usr/bin/env bash
# tavrin.exe under Wine: the 445 x 695 window shows and stays up, both
# themes, the header and footer logos, the icon read from assets/icon.ico;
# its close button ends it with exit code 0. Screenshots land in
# $TAVRIN_SHOTS when set.
#   e2e_window.sh ZIP WORK
set -euo pipefail
. "$(dirname "$0")/wine_e2e_common.sh"
wine_e2e_session "$@"
wine_font_replacements
xsetroot -solid '#3C7A2E'

start_tavrin
[ "$WIDTH" = 445 ] && [ "$HEIGHT" = 695 ] || fail "window is ${WIDTH}x${HEIGHT}"
xdotool mousemove $((X + WIDTH + 200)) 300
wait_for 20 pixel_is $((X + 300)) $((Y + 150)) "#3C7A2E" ||
  fail "preview shows $(pixel $((X + 300)) $((Y + 150)))"
shot light
# The format values are drawn.
hex_dark=$(darkest $((X + 95)) $((Y + 217)) 120 16)
[ "$hex_dark" -lt 40 ] || fail "the HEX value field is empty (darkest grey $hex_dark %)"
# The header logo (icon.png) and the footer's maker logo.
header=$(saturated $((X + 18)) $((Y + 19)) 22 22)
[ "$header" -ge 10 ] || fail "no header logo: $header % of its place in colour"
footer=$(saturated $((X + 298)) $((Y + 637)) 120 22)
[ "$footer" -ge 10 ] || fail "no footer logo: $footer % of its place in colour"
# The window's icon, as Wine hands it to X, is assets/icon.ico's 32 x 32.
xprop -id "$win" -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON >"$work/icon.txt"
convert "$app/assets/icon.ico[1]" rgba:"$work/icon32.rgba"
why=$(python3 "$here/same_icon.py" "$work/icon.txt" "$work/icon32.rgba" 2>&1) ||
  fail "the window icon is not assets/icon.ico's: $why"

# Dark mode: the theme button in the header.
xdotool mousemove $((X + 309)) $((Y + 31)) click 1
wait_for 10 pixel_is $((X + 10)) $((Y + 300)) "#11141A" ||
  fail "dark root frame shows $(pixel $((X + 10)) $((Y + 300)))"
shot dark
kill -0 "$pid" 2>/dev/null || fail "tavrin.exe ended by itself"

close_with_click $((X + 412)) $((Y + 31))
echo "window ${WIDTH}x${HEIGHT}, both themes, closed with exit code 0"
