#!/usr/bin/env bash
# Configures and builds into build/ (or $HARI_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${HARI_BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="${HARI_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
# Several builds may share the machine; more jobs than this only swap.
jobs="${HARI_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}"
cmake --build "$build" -j "$jobs"
