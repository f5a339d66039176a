#!/usr/bin/env bash
# Frame time of the windowed game at 1280x720: every scene of scenes/build.json and the
# rendering yard of the tests (80 houses and trees, lights, fog, a trail and a full HUD), each
# for 300 frames after 60 frames of warm-up. Without a display it draws with SDL's offscreen
# driver and Mesa's software GL. Prints each run's median and 95th percentile.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${HARI_BUILD_DIR:-build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

measure() {
  local name="$1"; shift
  "$build/hari" run "$@" --frames 360 --data-dir "$work/data-$name" --frame-times "$work/$name.txt" >/dev/null 2>"$work/$name.log" \
    || { cat "$work/$name.log" >&2; return 1; }
  tail -n 300 "$work/$name.txt" | sort -n | awk -v name="$name" '
    { t[NR] = $1 }
    END { m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2;
          p = t[int(NR * 0.95 + 0.999)];
          printf "%-8s median %6.2f ms   95th percentile %6.2f ms   (%d frames)\n", name, m, p, NR }'
}

for scene in $(grep -o '"[^"]*"' scenes/build.json | tr -d '"'); do
  measure "$scene" --scene "$scene"
done
measure Yard --scenes tests/fixtures/render --scene Yard
