#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/include-graph.sh >/dev/null
scripts/build.sh
build="${HARI_BUILD_DIR:-build}"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
"$build/hari" validate scenes
scripts/screenshots.sh
