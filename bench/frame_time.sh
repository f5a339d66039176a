#!/usr/bin/env bash
# Frame time of the windowed game at 1280x720: every scene of scenes/build.json and the
# rendering yard of the tests (80 houses and trees, lights, fog, a trail and a full HUD), each
# for 300 frames after 60 frames of warm-up, at each quality preset of assets/quality.json (or
# only those given, by index: bench/frame_time.sh 2 5). Without a display it draws with SDL's
# offscreen driver and Mesa's software GL. Prints each run's median and 95th percentile.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${HARI_BUILD_DIR:-build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

measure() {
  local name="$1"; shift
  local file="$work/${name//\//-}"
  "$build/hari" run "$@" --frames 360 --data-dir "$file.data" --frame-times "$file.txt" >/dev/null 2>"$file.log" \
    || { cat "$file.log" >&2; return 1; }
  tail -n 300 "$file.txt" | sort -n | awk -v name="$name" '
    { t[NR] = $1 }
    END { m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2;
          p = t[int(NR * 0.95 + 0.999)];
          printf "%-16s median %6.2f ms   95th percentile %6.2f ms   (%d frames)\n", name, m, p, NR }'
}

presets=("$@")
if [ ${#presets[@]} -eq 0 ]; then
  count="$(grep -c '"name"' assets/quality.json)"
  presets=($(seq 0 $((count - 1))))
fi
for q in "${presets[@]}"; do
  for scene in $(grep -o '"[^"]*"' scenes/build.json | tr -d '"'); do
    measure "$scene/preset$q" --scene "$scene" --quality "$q"
  done
  measure "Yard/preset$q" --scenes tests/fixtures/render --scene Yard --quality "$q"
done
