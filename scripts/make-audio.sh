#!/usr/bin/env bash
# Rebuilds every sound file of the game into assets/sounds/: the music from the note data of
# scripts/compose-music.py, rendered with FluidSynth and the General MIDI soundfont; the
# ambience and effects synthesised with SoX; all encoded as Ogg Vorbis. Needs the tools of
# `scripts/install-deps.sh audio`. Each run writes the same bytes: SoX runs repeatable (-R) and
# every Ogg stream has a fixed serial number.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/assets/sounds"
python="${PYTHON:-/usr/bin/python3}"
soundfont="${SOUNDFONT:-/usr/share/sounds/sf2/FluidR3_GM.sf2}"
rate=22050
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

for tool in fluidsynth sox oggenc; do
  command -v "$tool" >/dev/null || { echo "make-audio: $tool is missing; run scripts/install-deps.sh audio" >&2; exit 1; }
done
[ -f "$soundfont" ] || { echo "make-audio: no soundfont at $soundfont" >&2; exit 1; }

serial=1
# encode WAV NAME QUALITY: the Ogg file of the game.
encode() {
  oggenc -Q -q "$3" --serial "$serial" -o "$out/$2.ogg" "$1"
  serial=$((serial + 1))
}

# synth NAME ARGS...: a mono effect made by SoX from nothing.
synth() {
  local name="$1"
  shift
  sox -R -n -r "$rate" -c 1 -b 16 "$work/$name.wav" "$@"
}

# loop NAME SECONDS: joins the end of a take longer than SECONDS into its start, so it loops
# without a seam.
loop() {
  local take="$work/$1.wav" length="$2" overlap=2
  sox -R "$take" "$work/head.wav" trim 0 "$overlap" fade t "$overlap"
  sox -R "$take" "$work/tail.wav" trim "$length" "$overlap" fade t 0 "$overlap" "$overlap"
  sox -R -m "$work/head.wav" "$work/tail.wav" "$work/joint.wav"
  sox -R "$take" "$work/body.wav" trim "$overlap" "$(echo "$length - $overlap" | bc -l)"
  sox -R "$work/joint.wav" "$work/body.wav" "$work/$1-loop.wav"
}

music() {
  "$python" "$root/scripts/compose-music.py" "$work/midi"
  while read -r name seconds; do
    fluidsynth -ni -q -r "$rate" -g 0.6 -F "$work/$name-render.wav" "$soundfont" "$work/midi/$name.mid" >/dev/null
    if [ "$seconds" = 0 ]; then
      # A piece that plays once keeps its reverb tail, up to the first second of silence.
      sox -R "$work/$name-render.wav" "$work/$name.wav" remix - gain -n -2 reverse silence 1 0.05 -60d reverse
      encode "$work/$name.wav" "$name" 3
    else
      # Of the two passes written, the second starts already inside the first's tail.
      sox -R "$work/$name-render.wav" "$work/$name.wav" remix - trim "$seconds" "$seconds" gain -n -3
      encode "$work/$name.wav" "$name" 2
    fi
  done <"$work/midi/pieces.txt"
}

ambience() {
  local long=26
  # Traffic: a low rumble that swells and ebbs as cars pass.
  synth traffic-a synth "$long" brownnoise gain -6 lowpass 500 tremolo 0.13 60 gain -4
  synth traffic-b synth "$long" pinknoise gain -6 bandpass 900 600 tremolo 0.21 85 gain -16
  sox -R -m "$work/traffic-a.wav" "$work/traffic-b.wav" "$work/traffic.wav" gain -n -6
  loop traffic 24 && encode "$work/traffic-loop.wav" Traffic 2
  # Wind: soft pink noise whose colour and strength drift.
  synth wind-a synth "$long" pinknoise gain -6 lowpass 700 tremolo 0.09 70
  synth wind-b synth "$long" pinknoise gain -6 bandpass 1800 400 tremolo 0.17 90 gain -10
  sox -R -m "$work/wind-a.wav" "$work/wind-b.wav" "$work/wind.wav" gain -n -8
  loop wind 24 && encode "$work/wind-loop.wav" Wind 2
  # Crowd murmur: voice-band noise, each layer swelling at the pace of speech.
  synth crowd-a synth "$long" pinknoise gain -6 bandpass 500 350 tremolo 3.7 70
  synth crowd-b synth "$long" pinknoise gain -6 bandpass 850 500 tremolo 5.3 65
  synth crowd-c synth "$long" brownnoise gain -6 bandpass 300 200 tremolo 2.9 60
  sox -R -m "$work/crowd-a.wav" "$work/crowd-b.wav" "$work/crowd-c.wav" "$work/crowd.wav" reverb 40 gain -n -6
  loop crowd 24 && encode "$work/crowd-loop.wav" Crowd 2
  # Birds come from the music's note data (a soundfont bird); make them a gentle bed.
  sox -R "$out/Birds.ogg" "$work/birds-air.wav" gain -4
  synth air synth 24 pinknoise gain -6 lowpass 3000 highpass 400 gain -34
  sox -R -m "$work/birds-air.wav" "$work/air.wav" "$work/birds.wav"
  encode "$work/birds.wav" Birds 2
}

effects() {
  # Menu.
  synth Click synth 0.035 square 1400 lowpass 3500 fade q 0.001 0.035 0.03 gain -9
  synth Hover synth 0.05 sine 980 fade q 0.005 0.05 0.04 gain -16
  # Footsteps on each kind of floor.
  synth FootstepWood synth 0.14 brownnoise gain -6 lowpass 900 synth 0.14 sine amod 120 fade q 0.002 0.14 0.12 gain -n -6
  synth FootstepTile synth 0.07 whitenoise gain -6 bandpass 3000 1500 fade q 0.001 0.07 0.06 gain -n -9
  synth FootstepGrass synth 0.2 pinknoise gain -6 highpass 1800 lowpass 6500 fade q 0.03 0.2 0.15 gain -n -12
  synth FootstepAsphalt synth 0.1 brownnoise gain -6 bandpass 700 500 fade q 0.001 0.1 0.09 gain -n -7
  cp "$work/FootstepWood.wav" "$work/Footstep.wav"
  # Doors.
  synth DoorOpen synth 0.7 sawtooth 150-230 tremolo 26 70 lowpass 1400 fade q 0.05 0.7 0.25 gain -n -8
  synth DoorClose synth 0.35 brownnoise gain -6 lowpass 350 synth 0.35 sine mix 75 fade q 0.002 0.35 0.3 gain -n -4
  synth latch-a synth 0.04 square 2600 highpass 1500 fade q 0.001 0.04 0.035 pad 0 0.09
  synth latch-b synth 0.06 square 1700 highpass 1200 fade q 0.001 0.06 0.05
  sox -R "$work/latch-a.wav" "$work/latch-b.wav" "$work/DoorUnlock.wav" gain -n -8
  synth DoorSlide synth 1.1 brownnoise gain -6 bandpass 420 250 synth 1.1 sine mix 60 fade q 0.2 1.1 0.35 gain -n -9
  synth DoorSwing synth 0.5 pinknoise gain -6 lowpass 1500 fade q 0.15 0.5 0.3 synth 0.5 sawtooth amod 200-140 gain -n -9
  # Out in the street.
  synth ding synth 0.45 sine 1180 synth 0.45 sine mix 1490 fade q 0.002 0.45 0.42
  sox -R "$work/ding.wav" "$work/CrossingBell.wav" repeat 3 gain -n -8
  synth SchoolBell synth 1.6 square 880 tremolo 24 95 lowpass 2600 fade q 0.01 1.6 0.3 gain -n -10
  # Fights.
  synth Hit synth 0.16 brownnoise gain -6 lowpass 600 synth 0.16 sine mix 95-40 fade q 0.001 0.16 0.14 gain -n -3
  synth Swing synth 0.22 pinknoise gain -6 highpass 900 lowpass 4000 fade q 0.09 0.22 0.12 gain -n -10
  synth Whoosh synth 0.4 pinknoise gain -6 highpass 500 lowpass 2500 fade q 0.16 0.4 0.22 gain -n -10
  # The ghost.
  synth GhostAppear synth 1.2 sine 180-620 synth 1.2 sine mix 185-630 tremolo 7 50 reverb 70 fade q 0.3 1.2 0.4 gain -n -8
  synth GhostVanish synth 1.0 sine 620-150 synth 1.0 sine mix 630-155 tremolo 9 60 reverb 70 fade q 0.05 1.0 0.5 gain -n -8
  synth GhostWhisper synth 2 pinknoise gain -6 bandpass 2200 900 tremolo 3 80 reverb 60 fade q 0.3 2 0.6 gain -n -14
  # Things around the house and in the hand.
  synth ting-a synth 0.07 sine 1046 fade q 0.002 0.07 0.03
  synth ting-b synth 0.16 sine 1568 fade q 0.002 0.16 0.14
  sox -R "$work/ting-a.wav" "$work/ting-b.wav" "$work/Pickup.wav" gain -n -8
  synth buzz synth 0.4 square 150 lowpass 700 tremolo 30 60 pad 0 0.25
  sox -R "$work/buzz.wav" "$work/PhoneBuzz.wav" repeat 1 gain -n -8
  synth beep synth 0.07 square 2100 lowpass 5000 pad 0 0.05
  sox -R "$work/beep.wav" "$work/beeps.wav" repeat 3 pad 0 0.35
  sox -R "$work/beeps.wav" "$work/AlarmClock.wav" repeat 2 gain -n -10
  synth pop synth 0.05 brownnoise gain -6 synth 0.05 square amod 300 fade q 0.001 0.05 0.04 pad 0 0.05
  synth sizzle synth 1.2 whitenoise gain -6 highpass 2500 tremolo 17 70 fade q 0.1 1.2 0.5 gain -14
  sox -R "$work/pop.wav" "$work/sizzle.wav" "$work/BurntToast.wav" gain -n -8
  for name in Click Hover Footstep FootstepWood FootstepTile FootstepGrass FootstepAsphalt DoorOpen DoorClose \
    DoorUnlock DoorSlide DoorSwing CrossingBell SchoolBell Hit Swing Whoosh GhostAppear GhostVanish GhostWhisper \
    Pickup PhoneBuzz AlarmClock BurntToast; do
    encode "$work/$name.wav" "$name" 3
  done
}

music
ambience
effects
du -ch "$out"/*.ogg | tail -1
