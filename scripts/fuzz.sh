#!/usr/bin/env bash
# Fuzzes one format the engine reads for SECONDS (default 600) with libFuzzer, ASan and UBSan:
#   scripts/fuzz.sh TARGET [SECONDS]
# Targets: scene template build timeline bindings sounds quality store model gltf.
# Builds with clang-14 into build-fuzz/ (or $HARI_FUZZ_BUILD_DIR). The run starts from the
# committed corpus in fuzz/corpus/TARGET and grows a working copy in the build folder; an input
# that crashes or hangs is written to fuzz/crashes/TARGET/, where the replay test (ctest) runs
# it from then on: commit it with the fix.
set -euo pipefail
cd "$(dirname "$0")/.."
targets="scene template build timeline bindings sounds quality store model gltf"
target="${1:-}"
seconds="${2:-600}"
if [[ -z "$target" || " $targets " != *" $target "* ]]; then
  echo "usage: scripts/fuzz.sh TARGET [SECONDS]   (TARGET: $targets)" >&2
  exit 2
fi
scripts/install-deps.sh fuzz

build="${HARI_FUZZ_BUILD_DIR:-build-fuzz}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DHARI_FUZZ=ON -DHARI_TESTS=OFF -DHARI_BENCH=OFF >/dev/null
jobs="${HARI_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}"
cmake --build "$build" -j "$jobs" --target "fuzz_$target"

work="$build/corpus/$target"
crashes="fuzz/crashes/$target"
mkdir -p "$work" "$crashes"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# -timeout marks an input that takes longer than this as a hang; -rss_limit_mb one that eats
# memory. Both are faults of their own.
exec "$build/fuzz/fuzz_$target" "$work" "fuzz/corpus/$target" -dict=fuzz/hari.dict -max_total_time="$seconds" \
  -timeout=10 -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="$crashes/" -print_final_stats=1
