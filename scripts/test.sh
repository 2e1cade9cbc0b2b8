#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/build.sh
ctest --test-dir "${TAVRIN_BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
bash scripts/test-windows.sh
