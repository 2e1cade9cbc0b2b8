#!/usr/bin/env bash
# Instructions of the window's repaint after a moving tick, counted by
# callgrind on the main thread (it does not depend on the machine's load,
# and does not see the fills the raster engine hands to its thread pool):
# bench_update_capture under callgrind, collecting only inside the
# posted-event handling that follows each tick. At rest that handles
# nothing, so the count is the moving repaints'. Also counts the hand-offs
# to the pool (fills split across QThreadPool::globalInstance(), each task
# one QThreadPoolPrivate::tryStart) within it.
#
#   bash bench/repaint_instructions.sh [build dir] [calls]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build} calls=${2:-300}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out/cg" --toggle-collect='*repaint_posted*' \
  "$build/bench/bench_update_capture" "$calls" >/dev/null 2>"$out/log"
total=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/log")
# Calls of QThreadPoolPrivate::tryStart: callgrind names each function once, as
# "cfn=(id) name", and by its id alone after that.
handoffs=$(awk '
  /^cfn=/ { id = $1; sub(/^cfn=/, "", id); sub(/\).*/, ")", id)
            if (index($0, " ")) names[id] = substr($0, index($0, " ") + 1)
            pending = (names[id] ~ /^QThreadPoolPrivate::tryStart\(/); next }
  /^calls=/ && pending { split($1, c, "="); n += c[2]; pending = 0 }
  END { print n + 0 }' "$out/cg")
# Two windows repaint after each moving call and after each of the 200
# moving warm-up calls before them.
awk -v t="$total" -v h="$handoffs" -v n="$calls" 'BEGIN {
  r = 2 * (n + 200)
  printf "repaint after a moving tick: %.0f instructions, %.1f tasks handed to the thread pool (callgrind, %d repaints)\n", t / r, h / r, r }'
