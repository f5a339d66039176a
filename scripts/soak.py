#!/usr/bin/env python3
"""Plays every story scene headless for a long stretch of game time and fails when the process
grows with the length of play or the log repeats a line more than a few times.

    scripts/soak.py [--hari BUILD/hari] [--frames N]

The default is an hour of game time a scene (216000 frames of 1/60 s). Each scene is played
twice, for an eighth of the frames (at least the warm-up, WARM_UP frames, or half) and for all
of them; memory is flat when the long run's peak is within a few megabytes of the short one's. The test command runs a short form (--frames).
"""
import argparse
import collections
import json
import os
import re
import subprocess
import sys
import tempfile

STORY = ["Start", "Event", "Home", "School", "SchoolNight", "Morning", "Night", "City", "Clubbing"]
# Growth allowed between the short and the long run: allocator noise, not a leak of a line a
# frame, which an hour turns into tens of megabytes.
GROWTH_KB = 6 * 1024
# A scene's first half minute of play still grows: its menus open, its sounds and models are
# first used, the allocator settles. A short run that ends before that reads as growth.
WARM_UP = 1500
# The log collapses a line after its third time; any more means the collapsing is broken.
MOST_REPEATS = 3
# How the log closes a run: the total of each line it held back.
TOTAL = re.compile(r"\u2026 repeated (\d+) times in all: (.*)")


def play(hari, scene, frames, folder):
    dump = os.path.join(folder, scene + ".json")
    command = [hari, "run", "--headless", "--scene", scene, "--frames", str(frames), "--seed", "1",
               "--data-dir", os.path.join(folder, "data-" + scene), "--dump", dump]
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"soak: {scene} for {frames} frames exited with {code}: {' '.join(command)}")
    with open(dump, encoding="utf-8") as f:
        log = json.load(f)["log"]
    return usage.ru_maxrss, log


def most_written(log):
    """The line the run wrote most often, from the totals the log gives at its end."""
    totals = [TOTAL.match(entry["text"]) for entry in log]
    totals = [(int(m.group(1)), m.group(2)) for m in totals if m]
    if not totals:
        return "no line written more than 3 times"
    times, text = max(totals)
    return f"written {times}x in all: {text[:60]}"


def short_frames(frames):
    return max(frames // 8, min(WARM_UP, frames // 2), 1)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--hari", default=os.path.join(here, "..", "build", "hari"))
    parser.add_argument("--frames", type=int, default=216000)
    args = parser.parse_args()
    failures = []
    with tempfile.TemporaryDirectory(prefix="hari-soak-") as folder:
        for scene in STORY:
            short_kb, _ = play(args.hari, scene, short_frames(args.frames), folder)
            long_kb, log = play(args.hari, scene, args.frames, folder)
            repeats = collections.Counter(entry["text"] for entry in log)
            text, times = repeats.most_common(1)[0] if repeats else ("", 0)
            print(f"{scene:12} {args.frames} frames: peak {long_kb // 1024} MB (short run: {short_kb // 1024} MB), "
                  f"{len(log)} log lines, most repeated {times}x; {most_written(log)}")
            if long_kb - short_kb > GROWTH_KB:
                failures.append(f"{scene}: memory grew from {short_kb} KB to {long_kb} KB")
            if times > MOST_REPEATS:
                failures.append(f"{scene}: \"{text}\" is logged {times} times")
    for failure in failures:
        print("soak: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
