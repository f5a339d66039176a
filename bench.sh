#!/usr/bin/env bash
# Builds with optimisation and prints every benchmark figure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
HARI_BUILD_DIR=build-bench HARI_BUILD_TYPE=Release scripts/build.sh -DHARI_TESTS=OFF >/dev/null
exec build-bench/bench/hari_bench "$@"
