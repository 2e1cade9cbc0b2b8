#!/usr/bin/env bash
# Resident memory of the running program at rest over time: the real
# program on a virtual X server of its own (a free display, -noreset) over
# a varied screen, the pointer still beside its window, VmRSS read from
# /proc/<pid>/status once a minute for `minutes` (default 10), and the CPU
# time over the whole run.
#
#   bash bench/soak.sh [minutes]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-10}
bash scripts/build.sh --target tavrin --target bench_paint_root >/dev/null
. bench/live_window.sh

live_start_xvfb
live_paint_screen
xdotool mousemove 800 500
live_start_tavrin
sleep 3  # start-up done, the first frames drawn

echo "soak: build/src/app/tavrin at rest on Xvfb 1280x1024x24, $minutes minutes; $(live_machine)"
echo
echo "| minute | VmRSS | VmHWM |"
echo "|---:|---:|---:|"
hz=$(getconf CLK_TCK)
c0=$(live_cpu_ticks "$tavrin_pid")
first=""
for ((m = 0; m <= minutes; m++)); do
  [ "$m" -gt 0 ] && sleep 60
  rss=$(live_status_kb "$tavrin_pid" VmRSS)
  hwm=$(live_status_kb "$tavrin_pid" VmHWM)
  [ -n "$first" ] || first=$rss
  echo "| $m | $rss kB | $hwm kB |"
done
c1=$(live_cpu_ticks "$tavrin_pid")
echo
echo "VmRSS growth from minute 0 to minute $minutes: $((rss - first)) kB"
awk -v t=$((c1 - c0)) -v hz="$hz" -v s=$((minutes * 60)) \
  'BEGIN { printf "tavrin CPU over the run (utime + stime): %.2f %% of one core\n", 100 * t / hz / s }'
echo "$(live_machine) at the end"
