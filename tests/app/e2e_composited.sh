#!/usr/bin/env bash
# End to end on a composited desktop: tavrin under a virtual X server with
# xcompmgr, over a window of known pixels. In both themes the magnifier's
# blocks show the pixels around the pointer, and the window is opaque over
# all of its root frame but the rounded corners: shown over a black and
# then a white backdrop, only the transparent margin and the corners
# differ.
#   e2e_composited.sh <tavrin executable>
set -euo pipefail
tavrin=$1
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

. "$(dirname "$0")/e2e_common.sh"

export XDG_RUNTIME_DIR="$work"
xsetroot -solid '#808080'
xcompmgr &
pids+=($!)

# A window of known pixels: red from x, green from y, blue from both.
convert -size 240x240 xc: -channel R -fx 'i/255' -channel G -fx 'j/255' \
  -channel B -fx '((3*i+5*j+7)%256)/255' -depth 8 "$work/pattern.png"
display -geometry +600+200 "$work/pattern.png" &
pids+=($!)
wait_for 20 xdotool search --name 'pattern.png' >/dev/null || fail "no pattern window"

"$tavrin" &
pid=$!
pids+=("$pid")
wait_for 20 xdotool search --name '^Tavrin$' >/dev/null || fail "no tavrin window"
win=$(xdotool search --name '^Tavrin$' | head -n 1)
# Room around the window for the backdrops' own edges.
xdotool windowmove --sync "$win" 40 40
eval "$(xdotool getwindowgeometry --shell "$win")"   # X, Y, WIDTH, HEIGHT
# The magnifier's top left corner in the window; blocks of 10 x 10.
mag_x=$((X + 20)) mag_y=$((Y + 57))

# Screen pixels of a rectangle as "x y #RRGGBB" lines, x and y relative to it.
pixels() {  # pixels <image> <x> <y> <width> <height>
  convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),\([0-9]*\):.*\(#[0-9A-Fa-f]\{6\}\).*/\1 \2 \3/p'
}

# The 13 x 13 pixels around the pointer against the middles of the blocks.
px=720 py=320
centre_block_follows() { [ "$(pixel $((mag_x + 65)) $((mag_y + 65)))" = "$(pixel $px $py)" ]; }
check_magnifier() {  # check_magnifier <theme>
  local shot="$work/shot.png"
  xdotool mousemove $px $py
  wait_for 10 centre_block_follows ||
    fail "$1: centre block shows $(pixel $((mag_x + 65)) $((mag_y + 65))) for $(pixel $px $py)"
  import -window root "$shot"
  pixels "$shot" $((px - 6)) $((py - 6)) 13 13 >"$work/screen.txt"
  pixels "$shot" "$mag_x" "$mag_y" 130 130 | awk '$1 % 10 == 5 && $2 % 10 == 5 {
    print ($1 - 5) / 10, ($2 - 5) / 10, $3 }' >"$work/blocks.txt"
  [ "$(sort -u -k3 "$work/screen.txt" | wc -l)" = 169 ] || fail "$1: pointer not over the pattern"
  local wrong
  wrong=$(awk 'NR == FNR { want[$1 " " $2] = $3; next }
               want[$1 " " $2] != $3 { print "block " $1 "," $2 " shows " $3 " for " want[$1 " " $2] }' \
          "$work/screen.txt" "$work/blocks.txt")
  [ -z "$wrong" ] || fail "$1: magnifier $(echo "$wrong" | head -n 3 | tr '\n' ';')"
  [ "$(wc -l <"$work/blocks.txt")" = 169 ] || fail "$1: $(wc -l <"$work/blocks.txt") blocks read"
}

# The window over a black and over a white backdrop: any pixel that differs
# is see-through, which only the 3 px margin and the corners may be.
backdrop_shot() {  # backdrop_shot <colour> <file>
  local name="backdrop-${1#\#}.png"
  convert -size 500x760 "xc:$1" "$work/$name"
  display -geometry +$((X - 20))+$((Y - 20)) "$work/$name" &
  local backdrop=$!
  pids+=("$backdrop")
  wait_for 20 xdotool search --name "$name" >/dev/null || fail "no backdrop window"
  xdotool windowraise "$win"
  wait_for 10 pixel_is $((X + 1)) $((Y + 300)) "$1" || fail "margin shows $(pixel $((X + 1)) $((Y + 300))) over $1"
  sleep 0.3
  import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$2"
  kill "$backdrop"; wait "$backdrop" 2>/dev/null || true
}

check_opaque_frame() {  # check_opaque_frame <theme>
  backdrop_shot '#000000' "$work/over_black.png"
  backdrop_shot '#FFFFFF' "$work/over_white.png"
  convert "$work/over_black.png" "$work/over_white.png" -compose difference -composite \
    -depth 8 txt:- | sed -n 's/^\([0-9]*\),\([0-9]*\):.*\(#[0-9A-Fa-f]\{6\}\).*/\1 \2 \3/p' |
    awk '$3 != "#000000"' >"$work/differ.txt"
  local inside
  inside=$(awk -v w="$WIDTH" -v h="$HEIGHT" '
    function corner(v, n) { return v < 3 + 9 || v >= n - 3 - 9 }
    $1 >= 3 && $1 < w - 3 && $2 >= 3 && $2 < h - 3 && !(corner($1, w) && corner($2, h))' "$work/differ.txt" | wc -l)
  [ "$inside" = 0 ] || fail "$1: $inside pixels of the root frame are see-through"
  # The margin and the very corners of the frame stay transparent.
  grep -q '^1 300 ' "$work/differ.txt" || fail "$1: the margin is opaque"
  grep -q '^3 3 ' "$work/differ.txt" || fail "$1: the top left corner is opaque"
}

check_magnifier light
check_opaque_frame light

# Dark mode: the theme button in the header.
xdotool mousemove $((X + 309)) $((Y + 31)) click 1
wait_for 5 pixel_is $((X + 10)) $((Y + 300)) "#11141A" ||
  fail "dark root frame shows $(pixel $((X + 10)) $((Y + 300)))"
check_magnifier dark
check_opaque_frame dark

kill -0 "$pid" || fail "tavrin exited"
echo "magnifier opaque and right over a composited desktop, root frame opaque, corners translucent, both themes"
