# Helpers of the end-to-end tests of tavrin.exe under Wine. A test script is
# called as <script> ZIP WORK [more...]; it sources this file and calls
# wine_e2e_session "$@" first, which runs the script again inside a Wine
# session of its own: a fresh 64-bit prefix in WORK (its own X server, 1920 x
# 1200 x 24), the program unpacked from ZIP into WORK/app, and Wine's fonts
# limited to DejaVu (Noto Color Emoji, a bitmap-only face, makes the
# toolkit's Windows font engine crash at start-up under Wine).

. "$(dirname "${BASH_SOURCE[0]}")/../../app/e2e_common.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Wine, owning the selection, can leave a request unanswered while busy:
# each read is given up after a while and tried again.
clipboard() { timeout 3 xclip -o -selection clipboard 2>/dev/null || true; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }

wine_e2e_session() {
  zip=$(realpath "$1")
  work=$(mkdir -p "$2" && realpath "$2")
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  root=$(cd "$here/../../.." && pwd)
  if [ "${TAVRIN_WINE_SESSION:-}" != "$work/prefix" ]; then
    find "$work" -mindepth 1 -delete
    cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$work/fontconfig-cache</cachedir>
</fontconfig>
EOF
    exec env -u TAVRIN_WINE_XVFB -u TAVRIN_WINE_SESSION -u DISPLAY \
      TAVRIN_WINE_SCREEN=1920x1200x24 FONTCONFIG_FILE="$work/fonts.conf" \
      "$root/scripts/wine.sh" session "$work/prefix" -- bash "$0" "$@"
  fi
  app=$(unzip -Z1 "$zip" | sed -n '1s,/.*,,p')
  unzip -q "$zip" -d "$work"
  app=$work/$app
  pid=
  trap 'wine_e2e_stop' EXIT
}

wine_e2e_stop() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
}

# Registry settings of the prefix, as lines of a .reg file's body.
wine_reg() {
  { echo 'Windows Registry Editor Version 5.00'; echo; printf '%s\n' "$@"; } >"$work/settings.reg"
  wine regedit /S "$(winepath -w "$work/settings.reg" 2>/dev/null)" >>"$work/wine.log" 2>&1
}

# The Windows faces the style sheet asks for, given by DejaVu.
wine_font_replacements() {
  wine_reg '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' '"Segoe UI"="DejaVu Sans"' \
    '"Consolas"="DejaVu Sans Mono"'
}

# The darkest grey (0 to 100) in a box of the screen: text drawn there in
# the light theme is well under the box's white.
darkest() {  # x y width height
  import -window root -crop "$3x$4+$1+$2" +repage -colorspace gray -format '%[fx:int(100*minima)]' info:
}

# The desktop: each pixel's colour encodes its place, red the low 8 bits
# of x, green the low 8 bits of y, blue x >> 8 and y >> 8 in its two nibbles.
paint_pattern() {
  python3 - "$work/pattern.ppm" <<'EOF'
import sys
w, h = 1920, 1200
row = lambda y: bytes(c for x in range(w) for c in (x & 255, y & 255, (x >> 8) << 4 | (y >> 8)))
with open(sys.argv[1], 'wb') as f:
    f.write(b'P6 %d %d 255\n' % (w, h))
    for y in range(h):
        f.write(row(y))
EOF
  display -window root "$work/pattern.ppm" || true
}
pattern_at() { printf '#%02X%02X%02X' $(($1 & 255)) $(($2 & 255)) $((($1 >> 8) << 4 | ($2 >> 8))); }

# Starts tavrin.exe (with env's arguments: NAME=VALUE, -u NAME) and waits
# for its window to be drawn; sets pid, win, X, Y, WIDTH, HEIGHT.
start_tavrin() {
  env "$@" wine "$app/tavrin.exe" </dev/null >>"$work/wine.log" 2>&1 &
  pid=$!
  local deadline=$((SECONDS + 60))
  until xdotool search --onlyvisible --name '^Tavrin$' >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || fail "ended without a window (exit code $(exit_code))"
    [ $SECONDS -lt $deadline ] || fail "no window within 60 s"
    sleep 0.1
  done
  win=$(xdotool search --onlyvisible --name '^Tavrin$' | sed -n 1p)
  eval "$(xdotool getwindowgeometry --shell "$win")"
  # Mapped is not yet drawn: the light theme's root frame shows when it is.
  local fx=$((X + 10 * WIDTH / 445)) fy=$((Y + 300 * HEIGHT / 695))
  wait_for 30 pixel_is $fx $fy "#F8FAFC" || fail "the window frame shows $(pixel $fx $fy), not #F8FAFC"
}
exit_code() { local rc=0; wait "$pid" || rc=$?; pid=; echo $rc; }

# Clicks at x, y and waits for the program to end; the exit code must be 0.
close_with_click() {
  xdotool mousemove "$1" "$2" click 1
  wait_for 20 bash -c "! kill -0 $pid 2>/dev/null" || fail "still running after close"
  local rc; rc=$(exit_code)
  [ "$rc" = 0 ] || fail "exit code $rc"
}

# The share (0 to 100) of a box of the screen in bright, strong colour: the
# logos have it, the window's texts (dark) and backgrounds (pale) do not.
saturated() {  # x y width height
  import -window root -crop "$3x$4+$1+$2" +repage png:- |
    convert - -fx 'hi = max(max(r, g), b); lo = min(min(r, g), b); hi > 0.5 && (hi - lo) > 0.5 * hi' \
      -format '%[fx:int(100*mean)]' info:
}

shot() { import -window root "$work/$1.png"; [ -z "${TAVRIN_SHOTS:-}" ] || cp "$work/$1.png" "$TAVRIN_SHOTS/"; }
