# Sourced by bench/cpu_budget.sh, bench/cpu_side_by_side.sh and
# bench/soak.sh: a virtual X server of their own with a varied screen, the
# real program on it, a pointer walk, and readings of a process's CPU time
# and memory from /proc. Everything started here is
# stopped by its process id when the sourcing script exits.

live_pids=()
live_tmp=$(mktemp -d)
live_cleanup() {
  local i
  for ((i = ${#live_pids[@]} - 1; i >= 0; i--)); do
    kill "${live_pids[i]}" 2>/dev/null || true
    wait "${live_pids[i]}" 2>/dev/null || true
  done
  rm -rf "$live_tmp"
}
trap live_cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb on a free display (-displayfd), keeping its state (-noreset); sets
# DISPLAY and xvfb_pid.
live_start_xvfb() {
  mkfifo "$live_tmp/display"
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$live_tmp/display" \
    >/dev/null 2>"$live_tmp/xvfb.log" &
  xvfb_pid=$!
  live_pids+=("$xvfb_pid")
  local display
  if ! read -r -t 20 display <"$live_tmp/display"; then
    echo "Xvfb did not start" >&2
    cat "$live_tmp/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=":$display"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  export XDG_RUNTIME_DIR="$live_tmp/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# The varied screen: a colour of its own for every pixel of the root.
live_paint_screen() {
  build/bench/bench_paint_root
}

# Starts build/src/app/tavrin, waits for its window; sets tavrin_pid and
# window_{x,y,w,h}.
live_start_tavrin() {
  build/src/app/tavrin >"$live_tmp/tavrin.out" 2>&1 &
  tavrin_pid=$!
  live_pids+=("$tavrin_pid")
  local window="" i
  for ((i = 0; i < 100; i++)); do
    window=$(xdotool search --onlyvisible --pid "$tavrin_pid" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "tavrin showed no window" >&2
    cat "$live_tmp/tavrin.out" >&2
    exit 1
  fi
  eval "$(xdotool getwindowgeometry --shell "$window")"
  window_x=$X window_y=$Y window_w=$WIDTH window_h=$HEIGHT
}

# utime + stime of a process (all its threads), in clock ticks.
live_cpu_ticks() {
  local stat
  stat=$(<"/proc/$1/stat")
  stat=${stat##*) }
  set -- $stat
  echo $((${12} + ${13}))
}

# The pointer walk of the moving readings, as xdotool arguments: `seconds`
# of moves every 16 ms, five pixels across and three down, bouncing off the
# edges of the screen right of `left`.
live_walk() {  # live_walk <seconds> <left>
  awk -v n=$(($1 * 60)) -v l="$2" -v r=1260 -v t=20 -v b=1000 'BEGIN {
    x = l; y = t; dx = 5; dy = 3
    for (i = 0; i < n; i++) {
      printf "mousemove %d %d sleep 0.016 ", x, y
      x += dx; y += dy
      if (x < l || x > r) { dx = -dx; x += 2 * dx }
      if (y < t || y > b) { dy = -dy; y += 2 * dy }
    }
  }'
}

# A field of /proc/<pid>/status in kB (VmRSS, VmHWM).
live_status_kb() {
  awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"
}

live_machine() {
  echo "$(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
}
