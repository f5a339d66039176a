#!/usr/bin/env bash
# Formats every C++ source of the tree with clang-format and the style in .clang-format; with
# --check, changes nothing and fails, naming the files, when any source is not in that style.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.inl')
if [ "${1:-}" != --check ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# One run over every file; clang-format names each place out of style as FILE:LINE:COL: error.
if report="$(clang-format --dry-run -Werror "${files[@]}" 2>&1)"; then
  exit 0
fi
printf 'not in the style of .clang-format (scripts/format.sh formats them):\n' >&2
printf '%s\n' "$report" | grep -oE '^[^ :]+:[0-9]+:[0-9]+: error' | cut -d: -f1 | sort -u | sed 's/^/  /' >&2
exit 1
