#!/usr/bin/env bash
# Configures and builds into build/ (or $HARI_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${HARI_BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="${HARI_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
# A job a core, fewer only when the memory free now would not hold them: the largest sources
# (the test batches, which compile side by side at the end) take up to 2 GB each. HARI_JOBS
# sets the count, for a machine that other builds share.
cores="$(nproc)"
free_kb="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo)"
by_memory=$(( free_kb / (2048 * 1024) ))
jobs="${HARI_JOBS:-$(( by_memory < 1 ? 1 : (by_memory < cores ? by_memory : cores) ))}"
cmake --build "$build" -j "$jobs"
