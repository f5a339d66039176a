#!/usr/bin/env bash
# How much of one core the windowed game keeps busy while it plays at its frame rate:
# bench/cpu_busy.sh [SCENE] [PRESET] [FPS] [SECONDS] (Home, the lowest preset 2, 30 frames a
# second, 20 seconds). The game runs paced, as a player has it, and its processor time (user
# and system, every thread, llvmpipe's drawing threads included) is read from outside in
# /proc/PID/stat once the scene has warmed up for five seconds and again SECONDS later.
# Without a display it draws with SDL's offscreen driver and Mesa's software GL, so the figure
# holds the drawing a phone's GPU would do; the main thread's share, where the game itself
# runs and llvmpipe's drawing threads do not, is printed beside it. HARI_CPU_ARGS adds
# arguments to the run (HARI_CPU_ARGS="--screen 640x360").
set -euo pipefail
cd "$(dirname "$0")/.."
build="${HARI_BUILD_DIR:-build}"
scene="${1:-Home}" preset="${2:-2}" fps="${3:-30}" seconds="${4:-20}"
warm=5
work="$(mktemp -d)"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" ]; then
  export SDL_VIDEODRIVER=offscreen
fi
"$build/hari" run --scene "$scene" --quality "$preset" --fps "$fps" --ads watched --data-dir "$work/data" ${HARI_CPU_ARGS:-} \
  >"$work/log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

# Fields 14 and 15 after the command's name in parentheses: user and system time in ticks, of
# the whole process or (task/PID) of its main thread alone, where the game itself runs.
ticks() { sed 's/.*) //' "$1" | awk '{ print $12 + $13 }'; }

sleep "$warm"
kill -0 "$pid" 2>/dev/null || { cat "$work/log" >&2; exit 1; }
start="$(ticks "/proc/$pid/stat")" main0="$(ticks "/proc/$pid/task/$pid/stat")" began="$(date +%s.%N)"
sleep "$seconds"
end="$(ticks "/proc/$pid/stat")" main1="$(ticks "/proc/$pid/task/$pid/stat")" ended="$(date +%s.%N)"
awk -v a="$start" -v b="$end" -v m0="$main0" -v m1="$main1" -v t0="$began" -v t1="$ended" \
    -v hz="$(getconf CLK_TCK)" -v what="$scene at preset $preset, $fps frames a second" \
  'BEGIN { s = t1 - t0
           printf "%s: %.1f %% of one core busy over %.1f s (the main thread %.1f %%)\n",
                  what, 100 * (b - a) / hz / s, s, 100 * (m1 - m0) / hz / s }'
