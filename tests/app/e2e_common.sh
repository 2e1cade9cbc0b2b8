# Helpers shared by the end-to-end scripts: starting the program, reading the
# virtual screen and the clipboard, and waiting for a condition.

# Pixel colour of the screen at x, y as #RRGGBB.
pixel() {
  import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | head -n 1 | tr a-f A-F
}
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }

wait_for() {  # wait_for <seconds> <command...>
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# Starts the program and waits for its window: sets pid, win and the
# window's X, Y, WIDTH and HEIGHT.
launch_tavrin() {  # launch_tavrin <tavrin executable>
  "$1" &
  pid=$!
  wait_for 20 xdotool search --name '^Tavrin$' >/dev/null || fail "no window"
  win=$(xdotool search --name '^Tavrin$' | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$win")"
}
