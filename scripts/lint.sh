#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source of the engine, the kits, the
# game and the app (or over the sources whose paths match the arguments, as regular
# expressions), and fails when it finds anything. It reads a compile database of its own in
# build-lint/ (or $HARI_LINT_BUILD_DIR), configured without batches or a precompiled header so
# that each source is seen as it is written; nothing is compiled.
#   scripts/lint.sh [REGEX ...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh lint

build="${HARI_LINT_BUILD_DIR:-build-lint}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DHARI_UNITY=OFF \
  -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON -DHARI_BENCH=OFF -DHARI_TESTS=OFF >/dev/null

jobs="${HARI_JOBS:-$(nproc)}"
if [ $# -eq 0 ]; then
  set -- '/(engine|kits|game|app)/[^ ]*\.cpp$'
fi
out="$build/lint.txt"
# clang-tidy speaks for GCC's command lines: the few options clang does not know are not faults.
run-clang-tidy-14 -p "$build" -quiet -j "$jobs" -extra-arg=-Wno-unknown-warning-option "$@" >"$out" 2>&1 || true
# One line a finding (a header's finding once, however many sources include it), colours gone.
sed -e 's/\x1b\[[0-9;]*m//g' "$out" | grep -E ': (warning|error): ' | sort -u >"$out.found" || true
if [ -s "$out.found" ]; then
  cat "$out.found" >&2
  echo "lint: $(wc -l <"$out.found") findings (all of clang-tidy's output is in $out)" >&2
  exit 1
fi
echo "lint: clean"
