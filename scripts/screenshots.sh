#!/usr/bin/env bash
# Takes screenshots of every scene in scenes/build.json through the windowed renderer (SDL's
# offscreen driver and software GL where there is no display), one at the lowest and one at
# the highest quality preset, and the lowest again through OpenGL ES 3.0, as a phone draws it.
# A skinned figure mid-stride, from the render fixtures, is shot the same way.
# Each fails when it is blank (a single colour) and is compared at 320x180 with its reference picture in tests/fixtures/screenshots (normalised RMSE at most
# $HARI_SHOT_TOLERANCE, default 0.02). Scenes are shot side by side, one per core.
# A few key screens (the main menu, the pause menu, the options, a line of dialogue, game over,
# the wardrobe) are then read with Tesseract, and each fails when words it must show are missing.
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

# Under the sanitizer build the shots run without the leak check: its stop-the-world thread
# faults now and then as these runs exit ("Tracer caught signal 11"), a fault of the checker,
# not of the game. The suite's windowed children run the same way; the tests that open a window
# in their own process keep the leak check. Address and undefined-behaviour checks stay on.
shoot() {
  local scene="$1" picture="$2"; shift 2
  rm -rf "$work/data-$(basename "$picture")"
  # Simulated advertisements end at once, so a scene that asks for one at its start shows itself.
  if ! ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$build/hari" run --scene "$scene" \
      --ads watched --data-dir "$work/data-$(basename "$picture")" --screenshot "$picture" "$@" >"$work/$scene.log" 2>&1; then
    echo "screenshot of $scene failed:" >&2
    cat "$work/$scene.log" >&2
    return 1
  fi
}

# With a third argument `es` the scene is drawn through OpenGL ES 3.0, as on a phone, and
# compared with the same reference: the two paths must draw the same picture.
compare_with_reference() {
  local scene="$1" preset="$2" variant="${3:-}" suffix="" extra=()
  if [ "$variant" = es ]; then
    suffix="-es"
    extra=(--gles)
  fi
  local picture="$keep/$scene-q$preset$suffix.png"
  local small="$work/$scene-q$preset$suffix.small.png" reference="$references/$scene-q$preset.png"
  local timing=(--seconds 1)
  [ "$scene" = "$stride" ] && timing=("${stride_args[@]}")
  shoot "$scene" "$picture" "${timing[@]}" --quality "$preset" "${extra[@]}" || return 1
  local colours
  colours="$(convert "$picture" -format %k info:)"
  if [ "$colours" -le 1 ]; then
    echo "screenshot of $scene at preset $preset is blank (one colour)" >&2
    return 1
  fi
  convert "$picture" -resize 320x180 "$small"
  if [ "${HARI_SHOT_UPDATE:-0}" = 1 ] && [ "$variant" = es ]; then
    return 0
  fi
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
    echo "screenshot of $scene at preset $preset$suffix ($colours colours): within $tolerance of its reference ($error)"
  else
    echo "screenshot of $scene at preset $preset$suffix differs from $reference by $error (tolerance $tolerance)" >&2
    return 1
  fi
}

# Both presets of one scene, and the lowest once more through OpenGL ES; its report goes to a
# file of its own so that scenes shot side by side do not mix their lines.
shoot_scene() {
  local scene="$1" status=0 preset
  for preset in "$lowest" "$highest"; do
    compare_with_reference "$scene" "$preset" || status=1
  done
  compare_with_reference "$scene" "$lowest" es || status=1
  return "$status"
}

# Text as read compares: lower case, without spaces and punctuation, look-alike letters as one.
flatten() {
  tr -d ' \n.,:;"'"'"'' | tr '[:upper:]' '[:lower:]' | tr 'i1|)' 'llll'
}

# Reads the words on screen `name`, shot of `scene` with the arguments after `--`, and fails
# naming each of `words` (one a line) that is not among them. The game's letters are light with
# a dark outline: only what is nearly white is kept, turned dark on light and enlarged, as
# Tesseract reads best. No one cut suits every screen (a light button frame next to the letters
# can hide them), so three are read and what any finds counts. Case, spacing and punctuation do
# not count, nor the letters Tesseract mistakes for one another in this font (i, l, 1, |, ")").
read_screen() {
  local name="$1" scene="$2" words="$3" picture="$keep/read-$1.png"
  shift 4
  shoot "$scene" "$picture" "$@" || return 1
  local cut="$work/ocr-$name" seen="" variant
  for variant in "-threshold 85% -negate -resize 200%" "-resize 300% -threshold 80% -negate" "-negate -resize 300%"; do
    # shellcheck disable=SC2086
    convert "$picture" -colorspace Gray $variant "$cut.png"
    if ! OMP_THREAD_LIMIT=1 tesseract "$cut.png" "$cut" --psm 11 >/dev/null 2>&1; then
      echo "tesseract could not read the $name screen" >&2
      return 1
    fi
    seen+="$(cat "$cut.txt") "
  done
  local flat missing=() word
  flat="$(flatten <<<"$seen")"
  while IFS= read -r word; do
    [[ "$flat" == *"$(flatten <<<"$word")"* ]] || missing+=("$word")
  done <<<"$words"
  if [ ${#missing[@]} -gt 0 ]; then
    echo "the $name screen ($picture) does not read: $(printf '"%s" ' "${missing[@]}")" >&2
    echo "it reads: $(tr '\n' ' ' <<<"$seen")" >&2
    return 1
  fi
  echo "the $name screen reads: $(tr '\n' '/' <<<"$words")"
}

echo '[{"frame": 30, "press": "Escape", "key": true}, {"frame": 31, "release": "Escape", "key": true}]' \
  >"$work/pause.json"
echo '[{"frame": 20, "call": "#gameController.GameHUD/GameController.Gameover"}]' >"$work/gameover.json"
# The main menu's Options, then its Settings tab, tapped where a 1280x720 window draws them.
echo '[{"t": 0.5, "tap": [640, 440]}, {"t": 1.2, "tap": [310, 430]}]' >"$work/options.json"

read_screens() {
  local status=0
  read_screen main-menu MainMenu $'New Game\nContinue\nLevel Select\nOptions\nQuit' -- --seconds 2 || status=1
  read_screen pause-menu School $'Resume\nOptions\nSave Game\nLoad Game\nMain Menu' -- --frames 60 \
    --input "$work/pause.json" || status=1
  read_screen options MainMenu $'Options\nGraphics quality\nBack' -- --seconds 2.5 --input "$work/options.json" ||
    status=1
  read_screen dialogue Home $'Ibu\nSudah pagi, Hari.' -- --seconds 1.8 || status=1
  read_screen game-over School $'GAME OVER\nTry Again\nMain Menu' -- --frames 40 --input "$work/gameover.json" ||
    status=1
  read_screen wardrobe Wardrobe $'Wardrobe\nOutfit\nSweater\nTank Top' -- --seconds 1 || status=1
  return "$status"
}

# A skinned figure close up, mid-stride: the render fixtures' scene of Hari walking, shot at a
# fixed frame of the walk rather than after a second of real time, so the pose is the same each run.
stride=Stride
stride_args=(--scenes tests/fixtures/render --frames 20)

# HARI_SHOT_SCENES="Home City" shoots only those scenes.
scenes=(${HARI_SHOT_SCENES:-$(grep -o '"[^"]*"' scenes/build.json | tr -d '"') $stride})
parallel="${HARI_SHOT_JOBS:-$(nproc)}"
(read_screens >"$work/read.report" 2>&1 && touch "$work/read.passed") &
running=1
for scene in "${scenes[@]}"; do
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  (shoot_scene "$scene" >"$work/$scene.report" 2>&1 && touch "$work/$scene.passed") &
  running=$((running + 1))
done
wait || true
for scene in "${scenes[@]}"; do
  cat "$work/$scene.report"
  [ -f "$work/$scene.passed" ] || failed=1
done
cat "$work/read.report"
[ -f "$work/read.passed" ] || failed=1
exit "$failed"
