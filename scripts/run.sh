#!/usr/bin/env bash
# Builds Tavrin and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
scripts/build.sh --target tavrin
exec "${TAVRIN_BUILD_DIR:-build}/src/app/tavrin" "$@"
