#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. The one build is an ASan and UBSan
# build (in build-san/), so every test, the fuzz corpus replay, the kill test and the
# screenshots run under both sanitizers, the tests with leak checks on (the screenshots
# without, see scripts/screenshots.sh). That build is unoptimised with line tables only: it
# then builds in about the time an optimised build takes, where the undefined-behaviour
# checks would double the optimiser's work. Its tests run as a few processes of many tests
# each, since a sanitized process takes half a second to start and to check for leaks.
# HARI_SANITIZE=0 runs the same on the plain optimised build (in build/), a test a process.
# Either build treats a compiler warning as an error. Before building, the include check and the
# format check (scripts/format.sh --check, a few seconds) must pass.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/include-graph.sh >/dev/null
scripts/format.sh --check
options=(-DHARI_TEST_SHARDS=0 -DHARI_WERROR=ON)
if [ "${HARI_SANITIZE:-1}" = 1 ]; then
  export HARI_BUILD_DIR="${HARI_BUILD_DIR:-build-san}"
  export HARI_BUILD_TYPE="${HARI_BUILD_TYPE:-Debug}"
  options=(-DHARI_ASAN=ON -DHARI_UBSAN=ON -DHARI_TEST_SHARDS=8 -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DHARI_WERROR=ON)
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
fi
scripts/build.sh "${options[@]}"
build="${HARI_BUILD_DIR:-build}"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
"$build/hari" validate --strict scenes
scripts/screenshots.sh
