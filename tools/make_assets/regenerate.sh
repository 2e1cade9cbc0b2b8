#!/usr/bin/env bash
# Redraws every image in src/app/assets: icon.png and icon.ico with the icon
# generator (run in src/app, it writes into ./assets), logo_512.png and
# Orvane-removebg.png with make_assets. Commit the results.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/build.sh --target create_icon make_assets
build=$(realpath "${TAVRIN_BUILD_DIR:-build}")
(cd src/app && "$build/tools/create_icon/create_icon")
"$build/tools/make_assets/make_assets" src/app/assets
