#!/usr/bin/python3
"""Writes the game's music as MIDI files: every piece is note data made here, from a chord
progression, a seeded melody and a few accompaniment patterns, so the score is code that can be
read, changed and rebuilt. scripts/make-audio.sh renders these with FluidSynth.

Loops are written twice over: the renderer keeps the second pass, whose start already carries
the first pass's reverb tail, so the loop joins without a seam.

usage: compose-music.py OUT_DIR
"""

import os
import random
import sys

import mido

TICKS = 480
DRUMS = 9

# Semitones of the scale degrees, by mode.
MODES = {"major": [0, 2, 4, 5, 7, 9, 11], "minor": [0, 2, 3, 5, 7, 8, 10]}
NOTE = {"C": 60, "D": 62, "E": 64, "F": 65, "G": 67, "A": 69, "B": 71}

# General MIDI percussion keys.
KICK, SNARE, CLAP, HAT, OPEN_HAT, RIDE, TOM_LOW, TOM_HIGH, CRASH, SHAKER = 36, 38, 39, 42, 46, 51, 45, 50, 49, 70


class Piece:
    """Notes on channels, in beats; written out as one MIDI file."""

    def __init__(self, name, bpm, key, mode, seed):
        self.name, self.bpm, self.mode = name, bpm, mode
        self.root = NOTE[key]
        self.random = random.Random(seed)
        self.events = []  # (beat, channel, note, velocity, length)
        self.programs = {}

    def program(self, channel, number):
        self.programs[channel] = number

    def note(self, beat, channel, note, velocity, length):
        self.events.append((beat, channel, note, max(1, min(127, velocity)), length))

    def degree(self, step, octave=0):
        scale = MODES[self.mode]
        return self.root + 12 * (octave + step // 7) + scale[step % 7]

    def chord(self, step, octave=0, size=3):
        return [self.degree(step + 2 * i, octave) for i in range(size)]

    def write(self, path, repeat):
        length = max(beat + length for beat, _, _, _, length in self.events)
        beats = self.bars * 4 if hasattr(self, "bars") else length
        midi = mido.MidiFile(ticks_per_beat=TICKS)
        track = mido.MidiTrack()
        midi.tracks.append(track)
        track.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(self.bpm)))
        for channel, number in sorted(self.programs.items()):
            track.append(mido.Message("program_change", channel=channel, program=number))
        messages = []
        for copy in range(repeat):
            for beat, channel, note, velocity, length in self.events:
                start = beat + copy * beats
                messages.append((round(start * TICKS), 1, channel, note, velocity))
                messages.append((round((start + length) * TICKS) - 1, 0, channel, note, 0))
        messages.sort()
        now = 0
        for tick, on, channel, note, velocity in messages:
            kind = "note_on" if on else "note_off"
            track.append(mido.Message(kind, channel=channel, note=note, velocity=velocity, time=tick - now))
            now = tick
        midi.save(path)
        return beats * 60.0 / self.bpm


# Accompaniment patterns: each lays one bar of a chord (a scale step) at `beat`.

def pad(p, channel, beat, step, velocity, octave=-1, beats=4):
    for n in p.chord(step, octave):
        p.note(beat, channel, n, velocity, beats)


def arpeggio(p, channel, beat, step, velocity, octave=0, pattern=(0, 1, 2, 1, 0, 1, 2, 1), each=0.5):
    notes = p.chord(step, octave) + [p.degree(step + 7, octave)]
    for i, index in enumerate(pattern):
        p.note(beat + i * each, channel, notes[index], velocity - 8 * (i % 2), each * 1.5)


def bass(p, channel, beat, step, velocity, style="root"):
    root = p.degree(step, -2)
    if style == "root":
        p.note(beat, channel, root, velocity, 1.8)
        p.note(beat + 2, channel, p.degree(step + 4, -2), velocity - 10, 1.8)
    elif style == "walk":
        for i, s in enumerate((0, 2, 4, 5)):
            p.note(beat + i, channel, p.degree(step + s, -2), velocity - 4 * i, 0.9)
    elif style == "pulse":
        for i in range(8):
            p.note(beat + i * 0.5, channel, root + (12 if i % 4 == 3 else 0), velocity, 0.4)
    elif style == "long":
        p.note(beat, channel, root, velocity, 4)


def melody(p, channel, beat, step, velocity, octave=1, rhythm=(1, 0.5, 0.5, 1, 1), rest=0.15):
    """A seeded walk over the scale that leans on the chord's tones."""
    at = beat
    current = getattr(p, "melody_step", step + 7)
    for length in rhythm:
        if p.random.random() > rest:
            move = p.random.choice((-2, -1, -1, 0, 1, 1, 2))
            current += move
            # Pull back towards the chord so the tune stays in its harmony.
            if (current - step) % 7 not in (0, 2, 4) and length >= 1:
                current += 1 if p.random.random() < 0.5 else -1
            current = max(step + 3, min(step + 12, current))
            p.note(at, channel, p.degree(current, octave - 1), velocity + p.random.randint(-6, 6), length * 0.95)
        at += length
    p.melody_step = current


def drums(p, beat, style, velocity=90):
    if style == "light":
        for i in range(8):
            p.note(beat + i * 0.5, DRUMS, HAT, velocity - 30 - 10 * (i % 2), 0.25)
        p.note(beat, DRUMS, KICK, velocity - 10, 0.5)
        p.note(beat + 2.5, DRUMS, KICK, velocity - 20, 0.5)
        for b in (1, 3):
            p.note(beat + b, DRUMS, SNARE, velocity - 35, 0.5)
    elif style == "brush":
        for i in range(4):
            p.note(beat + i, DRUMS, RIDE, velocity - 35, 0.5)
            p.note(beat + i + 0.66, DRUMS, RIDE, velocity - 50, 0.3)
        for b in (1, 3):
            p.note(beat + b, DRUMS, SNARE, velocity - 55, 0.5)
    elif style == "club":
        for i in range(4):
            p.note(beat + i, DRUMS, KICK, velocity + 15, 0.5)
            p.note(beat + i + 0.5, DRUMS, OPEN_HAT, velocity - 25, 0.25)
            p.note(beat + i + 0.25, DRUMS, SHAKER, velocity - 45, 0.2)
            p.note(beat + i + 0.75, DRUMS, SHAKER, velocity - 45, 0.2)
        for b in (1, 3):
            p.note(beat + b, DRUMS, CLAP, velocity - 10, 0.5)
    elif style == "fight":
        for i in range(8):
            p.note(beat + i * 0.5, DRUMS, HAT, velocity - 25, 0.25)
        for b in (0, 0.75, 2, 2.5):
            p.note(beat + b, DRUMS, KICK, velocity + 10, 0.5)
        for b in (1, 3):
            p.note(beat + b, DRUMS, SNARE, velocity, 0.5)
        p.note(beat + 3.5, DRUMS, TOM_HIGH, velocity - 15, 0.25)
        p.note(beat + 3.75, DRUMS, TOM_LOW, velocity - 10, 0.25)


def loop_piece(name, bpm, key, mode, seed, progression, layers, bars_per_chord=1):
    p = Piece(name, bpm, key, mode, seed)
    p.bars = len(progression) * bars_per_chord
    for index, step in enumerate(progression):
        for sub in range(bars_per_chord):
            beat = (index * bars_per_chord + sub) * 4
            for layer in layers:
                layer(p, beat, step, index * bars_per_chord + sub)
    return p


def menu_theme():
    # Warm and a little wistful: piano over strings, I vi IV V and a turn to iii.
    def layers():
        return [
            lambda p, b, s, i: (p.program(0, 0), arpeggio(p, 0, b, s, 70, 0)),
            lambda p, b, s, i: (p.program(1, 49), pad(p, 1, b, s, 48)),
            lambda p, b, s, i: (p.program(2, 73), melody(p, 2, b, s, 64, 1, (2, 1, 1)) if i >= 4 else None),
            lambda p, b, s, i: (p.program(3, 32), bass(p, 3, b, s, 70, "long")),
        ]
    return loop_piece("MenuTheme", 92, "C", "major", 11, [0, 5, 3, 4, 0, 5, 3, 4, 2, 5, 1, 4, 0, 3, 1, 4], layers())


def day_music():
    # Home and school by day: guitar, flute and a light kit, bright G major.
    return loop_piece("DayMusic", 112, "G", "major", 23, [0, 4, 5, 3, 0, 4, 3, 4, 5, 3, 0, 4, 5, 3, 1, 4], [
        lambda p, b, s, i: (p.program(0, 25), arpeggio(p, 0, b, s, 72, 0, (0, 2, 1, 2, 3, 2, 1, 2))),
        lambda p, b, s, i: (p.program(1, 73), melody(p, 1, b, s, 70, 1, (1, 0.5, 0.5, 1.5, 0.5))),
        lambda p, b, s, i: (p.program(2, 33), bass(p, 2, b, s, 78, "root")),
        lambda p, b, s, i: drums(p, b, "light", 80),
    ])


def city_evening():
    # The street at dusk: electric piano, walking bass and brushes on a minor ii-V-i.
    return loop_piece("CityEvening", 86, "A", "minor", 37, [3, 6, 2, 5, 1, 4, 0, 0, 3, 6, 2, 5], [
        lambda p, b, s, i: (p.program(0, 4), pad(p, 0, b, s, 60, 0, 3.5)),
        lambda p, b, s, i: (p.program(1, 32), bass(p, 1, b, s, 80, "walk")),
        lambda p, b, s, i: (p.program(2, 65), melody(p, 2, b, s, 62, 1, (1.5, 0.5, 1, 1), 0.3)),
        lambda p, b, s, i: drums(p, b, "brush", 85),
    ])


def club_track():
    # A steady four on the floor, pulsing synth bass, a saw hook every other bar.
    return loop_piece("ClubTrack", 124, "E", "minor", 41, [0, 0, 5, 5, 3, 3, 6, 6] * 2, [
        lambda p, b, s, i: (p.program(0, 38), bass(p, 0, b, s, 92, "pulse")),
        lambda p, b, s, i: (p.program(1, 81), arpeggio(p, 1, b, s, 60, 1, (0, 1, 2, 3, 2, 1, 2, 1), 0.5)
                            if i % 2 else None),
        lambda p, b, s, i: (p.program(2, 90), pad(p, 2, b, s, 45)),
        lambda p, b, s, i: drums(p, b, "club", 95),
    ])


def ghost_fight():
    # Tense and driving: staccato strings, low brass stabs, a busy kit.
    return loop_piece("GhostFight", 144, "D", "minor", 53, [0, 0, 5, 6, 0, 0, 3, 4] * 2, [
        lambda p, b, s, i: (p.program(0, 48), arpeggio(p, 0, b, s, 88, -1, (0, 0, 1, 0, 2, 0, 1, 0), 0.5)),
        lambda p, b, s, i: (p.program(1, 57), [p.note(b + t, 1, n, 84, 0.4) for t in (0, 1.5) for n in p.chord(s, -1)]),
        lambda p, b, s, i: (p.program(2, 47), p.note(b, 2, p.degree(s, -2), 100, 1)),
        lambda p, b, s, i: drums(p, b, "fight", 92),
    ])


def dream_drone():
    # The dream: slow pads over a held low note, a distant bell now and then.
    def bell(p, b, s, i):
        p.program(2, 14)
        if i % 2 == 1:
            p.note(b + 1, 2, p.degree(s + 4, 1), 50, 3)
    return loop_piece("DreamDrone", 60, "D", "minor", 61, [0, 5, 3, 4], [
        lambda p, b, s, i: (p.program(0, 89), pad(p, 0, b, s, 58, -1, 8)),
        lambda p, b, s, i: (p.program(1, 95), p.note(b, 1, p.degree(0, -2), 60, 8)),
        bell,
    ], bars_per_chord=2)


def night_theme():
    # Gentle night: music box over soft strings, a lullaby's sway in F.
    return loop_piece("NightTheme", 72, "F", "major", 71, [0, 3, 4, 0, 5, 3, 1, 4, 0, 3], [
        lambda p, b, s, i: (p.program(0, 10), melody(p, 0, b, s, 62, 1, (1, 1, 2))),
        lambda p, b, s, i: (p.program(1, 49), pad(p, 1, b, s, 42)),
        lambda p, b, s, i: (p.program(2, 42), p.note(b, 2, p.degree(s, -2), 50, 4)),
    ])


def jingle(name, bpm, key, mode, program, notes, tail):
    p = Piece(name, bpm, key, mode, 0)
    p.program(0, program)
    p.program(1, 48)
    for beat, step, length, velocity in notes:
        p.note(beat, 0, p.degree(step, 0), velocity, length)
    last = notes[-1]
    pad(p, 1, last[0], tail, 70, -1, last[2])
    return p


def level_up():
    return jingle("LevelUp", 160, "C", "major", 61,
                  [(0, 0, 0.5, 90), (0.5, 2, 0.5, 92), (1, 4, 0.5, 95), (1.5, 7, 1.5, 105)], 0)


def reward_fanfare():
    return jingle("RewardFanfare", 120, "D", "major", 56,
                  [(0, 4, 0.33, 95), (0.33, 4, 0.33, 95), (0.66, 4, 0.34, 95), (1, 7, 1, 105),
                   (2, 5, 0.5, 95), (2.5, 6, 0.5, 98), (3, 7, 2, 110)], 0)


def game_over():
    return jingle("GameOver", 70, "A", "minor", 48,
                  [(0, 4, 1, 90), (1, 3, 1, 85), (2, 1, 1, 80), (3, 0, 3, 85)], 0)


def birds():
    # Ambience of the school yard and the garden: scattered calls of a few birds.
    p = Piece("Birds", 60, "C", "major", 83)
    p.bars = 6
    p.program(0, 123)
    p.program(1, 123)
    for call in range(28):
        at = p.random.uniform(0, p.bars * 4 - 1)
        pitch = p.random.choice((72, 76, 79, 84, 88))
        for chirp in range(p.random.randint(1, 4)):
            p.note(at + chirp * 0.18, call % 2, pitch + p.random.randint(-2, 2), p.random.randint(35, 70), 0.12)
    return p


LOOPS = [menu_theme, day_music, city_evening, club_track, ghost_fight, dream_drone, night_theme, birds]
ONCE = [level_up, reward_fanfare, game_over]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    # One line per piece for the renderer: name, loop seconds (0 for a piece that plays once).
    with open(os.path.join(out, "pieces.txt"), "w") as listing:
        for make in LOOPS:
            piece = make()
            seconds = piece.write(os.path.join(out, piece.name + ".mid"), 2)
            listing.write(f"{piece.name} {seconds:.4f}\n")
        for make in ONCE:
            piece = make()
            piece.write(os.path.join(out, piece.name + ".mid"), 1)
            listing.write(f"{piece.name} 0\n")


if __name__ == "__main__":
    main()
