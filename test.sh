#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. With HARI_SANITIZE=1 the one build is
# an ASan and UBSan build (in build-san/), and every test runs under both sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/include-graph.sh >/dev/null
options=()
if [ "${HARI_SANITIZE:-0}" = 1 ]; then
  export HARI_BUILD_DIR="${HARI_BUILD_DIR:-build-san}"
  options=(-DHARI_ASAN=ON -DHARI_UBSAN=ON -DHARI_BENCH=OFF)
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
fi
scripts/build.sh "${options[@]}"
build="${HARI_BUILD_DIR:-build}"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
"$build/hari" validate --strict scenes
scripts/screenshots.sh
