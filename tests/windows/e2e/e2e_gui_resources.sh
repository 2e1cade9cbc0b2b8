#!/usr/bin/env bash
# tavrin.exe under Wine holds no more GDI objects, USER objects or handles
# after a few thousand capture ticks (16 ms each) with the pointer moving
# over a changing desktop than after its first ones, read from outside by
# gui_resources.exe (GetGuiResources, GetProcessHandleCount). A count Wine
# does not give is reported as not given.
#   e2e_gui_resources.sh ZIP WORK gui_resources.exe
set -euo pipefail
. "$(dirname "$0")/wine_e2e_common.sh"
wine_e2e_session "$@"
probe=${3:?usage: e2e_gui_resources.sh ZIP WORK gui_resources.exe}
wine_font_replacements
paint_pattern

start_tavrin
counts() { wine "$probe" tavrin.exe 2>>"$work/wine.log" | tr -d '\r'; }
# A few hundred ticks first, so caches the toolkit fills once are full.
moves() {  # seconds
  local end=$((SECONDS + $1)) i=0
  while [ $SECONDS -lt $end ]; do
    xdotool mousemove $((100 + (i * 37) % 600)) $((100 + (i * 53) % 1000))
    i=$((i + 1))
    sleep 0.05
  done
}
moves 5
before=$(counts)
[ -n "$before" ] || fail "gui_resources.exe read nothing"
moves "${TAVRIN_GUI_RESOURCE_SECONDS:-48}"
after=$(counts)
kill -0 "$pid" 2>/dev/null || fail "tavrin.exe ended by itself"
echo "before: $before; after about $(( (${TAVRIN_GUI_RESOURCE_SECONDS:-48} + 5) * 1000 / 16 )) ticks: $after"

read -r _ gdi0 _ user0 _ handles0 <<<"$before"
read -r _ gdi1 _ user1 _ handles1 <<<"$after"
not_given=()
for kind in gdi user handles; do
  was=${kind}0; now=${kind}1
  if [ "${!was}" = - ] || [ "${!now}" = - ]; then
    not_given+=("$kind")
  elif [ "${!now}" -gt "${!was}" ]; then
    fail "$kind grew from ${!was} to ${!now}"
  fi
done
[ ${#not_given[@]} -eq 0 ] || echo "not given by Wine: ${not_given[*]}"
close_with_click $((X + 412)) $((Y + 31))
