#!/usr/bin/env bash
# Two builds of the live window side by side: each tavrin on a virtual X
# server of its own over the same varied screen, `seconds` (default 20)
# with the pointer at rest beside the window and as long again while two
# xdotool walks, one per server, move the pointers the same way at the same
# time (five pixels across and three down every 16 ms). CPU from
# /proc/<pid>/stat (utime + stime, all threads) over the same wall time, so
# that the load of the machine weighs on both alike.
#
#   bash bench/cpu_side_by_side.sh <old build dir> <new build dir> [seconds]
set -euo pipefail
old=$(cd "$1" && pwd) new=$(cd "$2" && pwd) seconds=${3:-20}
hz=$(getconf CLK_TCK)
cd "$(dirname "$0")/.."
. bench/live_window.sh

# start <name> <build dir>: an Xvfb, the painted root, tavrin; sets
# display_<name>, pid_<name> and the window's right edge.
start() {
  local name=$1 build=$2 display window="" i
  mkfifo "$live_tmp/$name.fifo"
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$live_tmp/$name.fifo" \
    >/dev/null 2>"$live_tmp/$name.xvfb.log" &
  live_pids+=($!)
  read -r -t 20 display <"$live_tmp/$name.fifo" || { cat "$live_tmp/$name.xvfb.log" >&2; exit 1; }
  mkdir -m 700 "$live_tmp/$name.run"
  DISPLAY=":$display" "$build/bench/bench_paint_root"
  DISPLAY=":$display" xdotool mousemove 800 500
  DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$live_tmp/$name.run" \
    "$build/src/app/tavrin" >"$live_tmp/$name.out" 2>&1 &
  local pid=$!
  live_pids+=("$pid")
  for ((i = 0; i < 100; i++)); do
    window=$(DISPLAY=":$display" xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "$name: tavrin showed no window" >&2; cat "$live_tmp/$name.out" >&2; exit 1; }
  eval "$(DISPLAY=":$display" xdotool getwindowgeometry --shell "$window")"
  printf -v "display_$name" '%s' ":$display"
  printf -v "pid_$name" '%s' "$pid"
  left=$((X + WIDTH + 20))
}

start old "$old"
start new "$new"
sleep 3  # start-up done, the first frames drawn

percent() { awk -v t="$1" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.2f", 100 * t / hz / s }'; }
now() { date +%s.%N; }

a0=$(live_cpu_ticks "$pid_old") b0=$(live_cpu_ticks "$pid_new") s0=$(now)
sleep "$seconds"
a1=$(live_cpu_ticks "$pid_old") b1=$(live_cpu_ticks "$pid_new") s1=$(now)
rest=$(awk -v a="$s0" -v b="$s1" 'BEGIN { print b - a }')

moves=$(live_walk "$seconds" "$left")
c0=$(live_cpu_ticks "$pid_old") d0=$(live_cpu_ticks "$pid_new") m0=$(now)
# shellcheck disable=SC2086
DISPLAY=$display_old xdotool $moves &
walk_old=$!
# shellcheck disable=SC2086
DISPLAY=$display_new xdotool $moves &
walk_new=$!
wait "$walk_old" "$walk_new"
c1=$(live_cpu_ticks "$pid_old") d1=$(live_cpu_ticks "$pid_new") m1=$(now)
moving=$(awk -v a="$m0" -v b="$m1" 'BEGIN { print b - a }')

old_rest=$(percent $((a1 - a0)) "$rest") new_rest=$(percent $((b1 - b0)) "$rest")
old_move=$(percent $((c1 - c0)) "$moving") new_move=$(percent $((d1 - d0)) "$moving")
echo "cpu_side_by_side: $old against $new, Xvfb 1280x1024x24 each; $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| pointer | seconds | old CPU (of one core) | new CPU (of one core) | new / old |"
echo "|---|---:|---:|---:|---:|"
awk -v s="$rest" -v o="$old_rest" -v n="$new_rest" 'BEGIN { printf "| at rest | %.1f | %.2f %% | %.2f %% | %.2f |\n", s, o, n, (o > 0 ? n / o : 0) }'
awk -v s="$moving" -v o="$old_move" -v n="$new_move" 'BEGIN { printf "| moving | %.1f | %.2f %% | %.2f %% | %.2f |\n", s, o, n, (o > 0 ? n / o : 0) }'
