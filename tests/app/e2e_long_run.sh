#!/usr/bin/env bash
# A long end-to-end run of the real program under a virtual X server: live
# ticks over a desktop that keeps changing colour for at least the given
# time (35 s by default), freezes that fill and roll the history, theme and
# language switches, the about and surprise dialogs, then the close button.
# Built with the sanitizers, the program checks for leaks as it exits; any
# sanitizer report, or an exit code other than 0, fails the run.
#   e2e_long_run.sh <tavrin executable> [seconds]
set -euo pipefail
tavrin=$1
duration=${2:-35}
work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$work/stderr" ]; then
    echo "--- the program's standard error:" >&2
    cat "$work/stderr" >&2
  fi
  exit 1
}

. "$(dirname "$0")/e2e_common.sh"
region() { import -window root -crop "$1" +repage -depth 8 rgb:- 2>/dev/null | md5sum; }
region_differs() { [ "$(region "$1")" != "$2" ]; }
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
window_gone() { [ -z "$(window_named "$1")" ]; }

export XDG_RUNTIME_DIR="$work"
xsetroot -solid '#3C7A2E'
"$tavrin" 2>"$work/stderr" &
pid=$!
# Shown, not only made: a slow build (sanitizers, valgrind) takes a while.
wait_for 60 window_named '^Tavrin$' >/dev/null || fail "no window"
win=$(window_named '^Tavrin$')
[ -n "$win" ] || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$win")"   # X, Y, WIDTH, HEIGHT

preview_x=$((X + 300)); preview_y=$((Y + 150))
slot_x=$((X + 61)); slot_y=$((Y + 507))
lang_button="30x20+$((X + 222))+$((Y + 21))"
root_frame="1x1+$((X + 10))+$((Y + 300))"
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; }
away() { xdotool mousemove $((X + WIDTH + 20)) 10; }

# Points the pointer at the desktop, right of the window, and waits until
# the preview shows the desktop's new colour.
point_at() {  # point_at <colour> <n>
  xsetroot -solid "$1"
  xdotool mousemove $((X + WIDTH + 20 + ($2 * 97) % 700)) $((20 + ($2 * 61) % 950))
  wait_for 10 pixel_is $preview_x $preview_y "$1" ||
    fail "preview shows $(pixel $preview_x $preview_y), not $1"
}

# Space freezes and copies: the clipboard and the history's first slot get
# the colour; a second Space resumes.
freeze_on() {  # freeze_on <colour>
  xdotool windowfocus --sync "$win" key space
  wait_for 5 clipboard_is "$1" || fail "clipboard holds '$(xclip -o -selection clipboard 2>/dev/null || true)'"
  wait_for 5 pixel_is $slot_x $slot_y "$1" || fail "first history slot shows $(pixel $slot_x $slot_y)"
  xdotool windowfocus --sync "$win" key space
}

# Each switch is seen on screen once the pointer has left the button.
toggle_language() {
  local before; before=$(region "$lang_button")
  click 237 31; away
  wait_for 5 region_differs "$lang_button" "$before" || fail "the language button did not change"
}

toggle_theme() {
  local before; before=$(region "$root_frame")
  click 309 31; away
  wait_for 5 region_differs "$root_frame" "$before" || fail "the theme did not change"
}

colours=('#1F5FA8' '#C8502A' '#E0C040' '#6A2C91' '#2FA37C' '#D14B8F' '#4B4B4B' '#87CEEB' '#8B4513' '#F0F0F0' '#102030')
start=$SECONDS
n=0 freezes=0 themes=0 languages=0
while [ $((SECONDS - start)) -lt "$duration" ]; do
  colour=${colours[$((n % ${#colours[@]}))]}
  point_at "$colour" "$n"
  if [ $((n % 3)) = 1 ]; then freeze_on "$colour"; freezes=$((freezes + 1)); fi
  if [ $((n % 5)) = 2 ]; then toggle_theme; themes=$((themes + 1)); fi
  if [ $((n % 7)) = 4 ]; then toggle_language; languages=$((languages + 1)); fi
  n=$((n + 1))
done
[ "$freezes" -gt 5 ] || fail "only $freezes freezes: the history never rolled over"

# The about dialog, from the header button; Escape closes it.
click 273 31
wait_for 10 window_named '^(About|Acerca de) Tavrin$' >/dev/null || fail "no about dialog"
xdotool windowfocus --sync "$(window_named '^(About|Acerca de) Tavrin$')" key Escape
wait_for 10 window_gone '^(About|Acerca de) Tavrin$' || fail "the about dialog stayed open"

# The surprise: the maker's two colours frozen one after the other.
point_at '#3C7A2E' 1; freeze_on '#3C7A2E'
point_at '#A45BD1' 2
xdotool windowfocus --sync "$win" key space
egg_title='^(Surprise in Tavrin!|¡Sorpresa en Tavrin!)$'
wait_for 10 window_named "$egg_title" >/dev/null || fail "no surprise dialog"
sleep 2   # the animation plays
xdotool windowfocus --sync "$(window_named "$egg_title")" key Escape
wait_for 10 window_gone "$egg_title" || fail "the surprise dialog stayed open"
xdotool windowfocus --sync "$win" key space

kill -0 "$pid" 2>/dev/null || fail "tavrin exited"
live=$((SECONDS - start))

# The close button ends the program; a leak found at exit changes its code.
click 412 31
wait_for 60 bash -c "! kill -0 $pid 2>/dev/null" || fail "still running after close"
rc=0; wait "$pid" || rc=$?
pid=
if grep -Eq 'ERROR: (LeakSanitizer|AddressSanitizer)|runtime error:' "$work/stderr"; then
  fail "sanitizer report"
fi
[ "$rc" = 0 ] || fail "exit code $rc"
echo "long run: ${live} s live over $n desktop colours, $freezes freezes, $themes theme and" \
  "$languages language switches, about and surprise dialogs, closed with exit code 0"
