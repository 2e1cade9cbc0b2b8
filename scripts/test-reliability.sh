#!/usr/bin/env bash
# The reliability checks, each timed:
#   1. the whole native suite built with AddressSanitizer and
#      UndefinedBehaviorSanitizer (build-asan/), offscreen and Xvfb tests, the
#      capture soak and the long end-to-end run with its leak check included;
#   2. the logo loader's fuzz target (libFuzzer, clang; build-fuzz/) for a
#      bounded time, 120 s unless TAVRIN_FUZZ_SECONDS says otherwise.
# Installs what is missing first. Exits non-zero when anything fails; a
# crashing fuzz input is left in build-fuzz/crashes/ to be kept in
# tests/fuzz/regressions/.
set -euo pipefail
cd "$(dirname "$0")/.."
asan=${TAVRIN_ASAN_BUILD_DIR:-build-asan}
fuzz=${TAVRIN_FUZZ_BUILD_DIR:-build-fuzz}
fuzz_seconds=${TAVRIN_FUZZ_SECONDS:-120}
jobs=$(nproc)
# Half the machine's cores fuzz side by side, four at most.
fuzz_workers=$(( jobs / 2 < 1 ? 1 : (jobs / 2 > 4 ? 4 : jobs / 2) ))

stage() { echo "== $*"; stage_start=$SECONDS; }
stage_done() { echo "== $1 took $((SECONDS - stage_start)) s"; }

scripts/deps.sh reliability

stage "sanitized build ($asan)"
if [ ! -f "$asan/CMakeCache.txt" ]; then
  cmake -S . -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIN_SANITIZE=ON \
    -DTAVRIN_BUILD_BENCH=OFF >/dev/null
fi
TAVRIN_BUILD_DIR=$asan scripts/build.sh >"$asan/build.log" 2>&1 || { tail -n 40 "$asan/build.log"; exit 1; }
stage_done "sanitized build"

stage "every test under the sanitizers"
ctest --test-dir "$asan" --output-on-failure -j "$jobs"
log="$asan/Testing/Temporary/LastTest.log"
cases=$(grep -c '^\[       OK \]' "$log" || true)
stage_done "sanitized tests"

stage "fuzz target build ($fuzz)"
if [ ! -f "$fuzz/CMakeCache.txt" ]; then
  cmake -S tests/fuzz -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
fi
cmake --build "$fuzz" >"$fuzz/build.log" 2>&1 || { tail -n 40 "$fuzz/build.log"; exit 1; }
stage_done "fuzz build"

stage "fuzzing the logo loader for $fuzz_seconds s with $fuzz_workers workers"
rm -rf "$fuzz/corpus" "$fuzz/crashes"
mkdir -p "$fuzz/corpus" "$fuzz/crashes"
fuzz_rc=0
# New inputs go to the work corpus; the committed seeds and every kept
# crashing input are read, never written.
timeout $((fuzz_seconds + 120)) "$fuzz/logo_loader_fuzz" -fork="$fuzz_workers" \
  -max_total_time="$fuzz_seconds" -timeout=20 -rss_limit_mb=2048 -dict=tests/fuzz/png.dict \
  -artifact_prefix="$fuzz/crashes/" "$fuzz/corpus" tests/fuzz/corpus tests/fuzz/regressions \
  >"$fuzz/fuzz.log" 2>&1 || fuzz_rc=$?
grep -v 'NEW_FUNC' "$fuzz/fuzz.log" | tail -n 4
stage_done "fuzzing"

echo "== figures"
echo "sanitized: $(grep -c '^Test Passed\.' "$log") CTest tests passed, $cases GoogleTest cases among them"
grep -h '^soak:' "$log" || true
grep -h '^long run:' "$log" || true
# The last status line: "#<executions>: cov: <n> ft: <n> corp: <inputs> ...".
status=$(grep -E '^#[0-9]+: ' "$fuzz/fuzz.log" | tail -n 1)
execs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$status")
corpus=$(sed -nE 's/.* corp: ([0-9]+).*/\1/p' <<<"$status")
echo "fuzz: ${execs:-?} executions in $fuzz_seconds s by $fuzz_workers workers; corpus ${corpus:-?} inputs" \
  "($(find "$fuzz/corpus" -type f | wc -l) found this run, $(find tests/fuzz/corpus tests/fuzz/regressions -type f | wc -l) kept in tests/fuzz)"
if [ "$fuzz_rc" -ne 0 ] || [ -n "$(ls -A "$fuzz/crashes")" ]; then
  echo "FAIL: the fuzz target found a crashing input (exit code $fuzz_rc):" >&2
  ls "$fuzz/crashes" >&2
  echo "Keep it in tests/fuzz/regressions/ and fix the fault." >&2
  exit 1
fi
