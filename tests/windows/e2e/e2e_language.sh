#!/usr/bin/env bash
# tavrin.exe takes its interface language from Windows: English by default,
# Spanish under LC_ALL=es_ES.UTF-8 (Wine's user interface language comes
# from the Unix locale). The two windows must differ in their texts and
# only there; screenshots of both languages in both themes land in
# $TAVRIN_SHOTS when set.
#   e2e_language.sh ZIP WORK
set -euo pipefail
. "$(dirname "$0")/wine_e2e_common.sh"
wine_e2e_session "$@"
wine_font_replacements
xsetroot -solid '#3C7A2E'

# One window in a language: shots of both themes, the light one's window
# cropped to WORK/<language>.png.
window_in() {
  local language=$1; shift
  start_tavrin "$@"
  # Wine may still warp the pointer while the first window comes up: the shot
  # counts once it shows the live preview of the desktop.
  local tries=0
  until [ "$(file_pixel "$work/$language.png" 300 150)" = "#3C7A2E" ]; do
    [ $((tries += 1)) -le 5 ] || fail "$language: no shot with the desktop's colour in the preview"
    xdotool mousemove $((X + WIDTH + 200)) 300
    wait_for 20 pixel_is $((X + 300)) $((Y + 150)) "#3C7A2E" || fail "$language: no live preview"
    shot "light-$language"
    convert "$work/light-$language.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$work/$language.png"
  done
  xdotool mousemove $((X + 309)) $((Y + 31)) click 1
  wait_for 10 pixel_is $((X + 10)) $((Y + 300)) "#11141A" || fail "$language: no dark theme"
  shot "dark-$language"
  close_with_click $((X + 412)) $((Y + 31))
}
file_pixel() {  # image x y
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | sed -n 1p | tr a-f A-F
}
no_locale=(-u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE)
window_in en "${no_locale[@]}"
window_in es "${no_locale[@]}" LC_ALL=es_ES.UTF-8

# The texts differ; the magnifier, preview and history (the window's
# middle, left of its labels) do not.
differing=$(compare -metric AE "$work/en.png" "$work/es.png" null: 2>&1 || true)
[ "${differing%% *}" -gt 300 ] 2>/dev/null || fail "English and Spanish windows differ in ${differing} pixels"
for language in en es; do
  convert "$work/$language.png" -crop 130x130+20+58 +repage "$work/$language-magnifier.png"
done
same=$(compare -metric AE "$work/en-magnifier.png" "$work/es-magnifier.png" null: 2>&1 || true)
[ "${same%% *}" = 0 ] || fail "the magnifiers differ in $same pixels between the languages"
echo "English by default, Spanish under es_ES.UTF-8: $differing pixels of text differ"
