#!/usr/bin/env bash
# Takes a screenshot of every scene in scenes/build.json through the windowed renderer (SDL's
# offscreen driver and software GL where there is no display): one at the default preset,
# which fails when it is blank (a single colour), and one at the lowest and one at the highest
# quality preset, each compared at 320x180 with its reference picture in
# tests/fixtures/screenshots (normalised RMSE at most $HARI_SHOT_TOLERANCE, default 0.02).
# Pass a folder to keep the pictures there; HARI_SHOT_UPDATE=1 rewrites the references.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${HARI_BUILD_DIR:-build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
keep="${1:-$work}"
mkdir -p "$keep"
references=tests/fixtures/screenshots
tolerance="${HARI_SHOT_TOLERANCE:-0.02}"
# The player's low choice selects the cheapest preset, and the last one is the richest.
lowest=2
highest=$(( $(grep -c '"name"' assets/quality.json) - 1 ))
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

failed=0

shoot() {
  local scene="$1" picture="$2"; shift 2
  # Simulated advertisements end at once, so a scene that asks for one at its start shows itself.
  if ! "$build/hari" run --scene "$scene" --seconds 1 --ads watched --data-dir "$work/data-$(basename "$picture")" \
      --screenshot "$picture" "$@" >"$work/$scene.log" 2>&1; then
    echo "screenshot of $scene failed:" >&2
    cat "$work/$scene.log" >&2
    return 1
  fi
}

compare_with_reference() {
  local scene="$1" preset="$2" picture="$keep/$1-q$2.png"
  local small="$work/$scene-q$preset.small.png" reference="$references/$scene-q$preset.png"
  shoot "$scene" "$picture" --quality "$preset" || return 1
  convert "$picture" -resize 320x180 "$small"
  if [ "${HARI_SHOT_UPDATE:-0}" = 1 ]; then
    mkdir -p "$references"
    cp "$small" "$reference"
    echo "reference of $scene at preset $preset rewritten"
    return 0
  fi
  if [ ! -f "$reference" ]; then
    echo "no reference picture $reference (HARI_SHOT_UPDATE=1 writes it)" >&2
    return 1
  fi
  local error
  error="$(compare -metric RMSE "$small" "$reference" null: 2>&1 | sed -n 's/.*(\(.*\))/\1/p')"
  if awk -v e="$error" -v t="$tolerance" 'BEGIN { exit !(e <= t) }'; then
    echo "screenshot of $scene at preset $preset: within $tolerance of its reference ($error)"
  else
    echo "screenshot of $scene at preset $preset differs from $reference by $error (tolerance $tolerance)" >&2
    return 1
  fi
}

for scene in $(grep -o '"[^"]*"' scenes/build.json | tr -d '"'); do
  picture="$keep/$scene.png"
  if ! shoot "$scene" "$picture"; then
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
  for preset in "$lowest" "$highest"; do
    compare_with_reference "$scene" "$preset" || failed=1
  done
done
exit "$failed"
