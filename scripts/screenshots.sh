#!/usr/bin/env bash
# Takes a screenshot of every scene in scenes/build.json through the windowed renderer (SDL's
# offscreen driver and software GL where there is no display) and fails when one is blank,
# a single colour. Pass a folder to keep the pictures there.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${HARI_BUILD_DIR:-build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
keep="${1:-$work}"
mkdir -p "$keep"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

failed=0
for scene in $(grep -o '"[^"]*"' scenes/build.json | tr -d '"'); do
  picture="$keep/$scene.png"
  if ! "$build/hari" run --scene "$scene" --seconds 1 --data-dir "$work/data-$scene" \
      --screenshot "$picture" >"$work/$scene.log" 2>&1; then
    echo "screenshot of $scene failed:" >&2
    cat "$work/$scene.log" >&2
    failed=1
    continue
  fi
  colours="$(convert "$picture" -format %k info:)"
  if [ "$colours" -le 1 ]; then
    echo "screenshot of $scene is blank (one colour)" >&2
    failed=1
  else
    echo "screenshot of $scene: $colours colours"
  fi
done
exit "$failed"
