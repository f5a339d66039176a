#!/usr/bin/env bash
# Rebuilds every prop and room model of assets/models from the scripts in art/, in Blender run
# headless (scripts/install-deps.sh art installs it). The same scripts give the same bytes.
# Pass script names (home_props ...) to rebuild only those.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v blender >/dev/null || { echo "make-art: blender is missing (scripts/install-deps.sh art)" >&2; exit 1; }
scripts=("$@")
if [ ${#scripts[@]} -eq 0 ]; then
  for f in art/*_props.py art/*_kit.py; do
    [ -e "$f" ] && scripts+=("$(basename "$f" .py)")
  done
fi
for s in "${scripts[@]}"; do
  echo "make-art: $s" >&2
  log="$(mktemp)"
  if ! blender -b --factory-startup --threads 1 --python-exit-code 1 -P "art/$s.py" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    exit 1
  fi
  grep -E '\.glb: [0-9]+ triangles|over its budget' "$log" >&2 || true
  rm -f "$log"
done
