#!/usr/bin/env bash
# The CPU budget of the live window: the real program on a virtual X server
# of its own (a free display, -noreset) over a varied screen, for
# `seconds` (default 20) with the pointer at rest and as long again while
# xdotool moves it across the screen, about 60 moves a second. Reads
# utime + stime of tavrin and of the X server from /proc/<pid>/stat, and
# tavrin's peak resident memory (VmHWM).
#
#   bash bench/cpu_budget.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
bash scripts/build.sh --target tavrin --target bench_paint_root >/dev/null
. bench/live_window.sh

hz=$(getconf CLK_TCK)
now() { date +%s.%N; }
percent() { awk -v t="$1" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.2f %%", 100 * t / hz / s }'; }

live_start_xvfb
live_paint_screen
xdotool mousemove 800 500
live_start_tavrin
sleep 3  # start-up done, the first frames drawn

# At rest, beside the window.
a0=$(live_cpu_ticks "$tavrin_pid") x0=$(live_cpu_ticks "$xvfb_pid") s0=$(now)
sleep "$seconds"
a1=$(live_cpu_ticks "$tavrin_pid") x1=$(live_cpu_ticks "$xvfb_pid") s1=$(now)
rest_secs=$(awk -v a="$s0" -v b="$s1" 'BEGIN { printf "%.1f", b - a }')

# Moving: one xdotool for the whole walk.
moves=$(live_walk "$seconds" $((window_x + window_w + 20)))
b0=$(live_cpu_ticks "$tavrin_pid") y0=$(live_cpu_ticks "$xvfb_pid") m0=$(now)
# shellcheck disable=SC2086
xdotool $moves
b1=$(live_cpu_ticks "$tavrin_pid") y1=$(live_cpu_ticks "$xvfb_pid") m1=$(now)
move_secs=$(awk -v a="$m0" -v b="$m1" 'BEGIN { printf "%.1f", b - a }')

hwm=$(live_status_kb "$tavrin_pid" VmHWM)
rss=$(live_status_kb "$tavrin_pid" VmRSS)

echo "cpu_budget: build/src/app/tavrin on Xvfb 1280x1024x24; $(live_machine)"
echo
echo "| pointer | seconds | tavrin CPU (of one core) | Xvfb CPU (of one core) |"
echo "|---|---:|---:|---:|"
echo "| at rest | $rest_secs | $(percent $((a1 - a0)) "$rest_secs") | $(percent $((x1 - x0)) "$rest_secs") |"
echo "| moving (xdotool, about 60 moves a second) | $move_secs | $(percent $((b1 - b0)) "$move_secs") | $(percent $((y1 - y0)) "$move_secs") |"
echo
awk -v h="$hwm" -v r="$rss" 'BEGIN { printf "tavrin peak resident memory (VmHWM): %.1f MiB; resident at the end (VmRSS): %.1f MiB\n", h / 1024, r / 1024 }'
echo "CPU time from /proc/<pid>/stat (utime + stime, all threads) at $hz ticks a second."
