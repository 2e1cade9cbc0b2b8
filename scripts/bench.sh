#!/usr/bin/env bash
# Builds and runs the capture benchmarks, each against a virtual X server of
# its own, and the CPU budget of the live window; prints their tables. The
# ten-minute memory soak is separate: bash bench/soak.sh
#   bash scripts/bench.sh [calls]
set -euo pipefail
cd "$(dirname "$0")/.."
calls=${1:-10000}
bash scripts/build.sh --target bench_capture --target bench_update_capture --target bench_paint_root \
  --target tavrin >/dev/null
build/bench/bench_capture "$calls"
echo
build/bench/bench_update_capture "$calls"
echo
bash bench/cpu_budget.sh 20
