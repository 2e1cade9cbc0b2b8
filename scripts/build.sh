#!/usr/bin/env bash
# Configures (once) and builds the tree in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TAVRIN_BUILD_DIR:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# With Ninja, moc's step only watches the headers it has seen, so a header
# new to a target would go without moc: a newer header reruns the step.
while IFS= read -r stamp; do
  if [ -n "$(find src tests tools bench -name '*.h' -newer "$stamp" -print -quit)" ]; then
    rm -f "$stamp"
  fi
done < <(find "$build" -path '*_autogen/timestamp' 2>/dev/null)
cmake --build "$build" "$@"
