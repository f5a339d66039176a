#!/usr/bin/env python3
"""Paints the particle sprites (a spark, a soft puff, a rain streak, a glow) into
assets/textures/particles as white shapes whose opacity is the picture, so one sprite takes
any emitter's colour. Seeded, so running it again gives the same files."""

import math
import os
import random
import struct
import zlib

SIZE = 64
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "textures", "particles")


def write_png(path, size, alpha):
    """Writes a size x size RGBA PNG, white with `alpha(x, y)` (0 … 1) as its opacity."""
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            a = max(0.0, min(1.0, alpha((x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1)))
            rows += bytes((255, 255, 255, round(a * 255)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                chunk(b"IEND", b""))


def spark(x, y):
    # A hot core with four thin rays, for hit sparks and embers.
    r = math.hypot(x, y)
    core = max(0.0, 1 - r / 0.35) ** 2
    rays = max(0.0, 1 - abs(x) * 12) * max(0.0, 1 - abs(y)) + max(0.0, 1 - abs(y) * 12) * max(0.0, 1 - abs(x))
    return core + 0.6 * rays


_lumps = random.Random(11)
PUFF_LUMPS = [(_lumps.uniform(-0.35, 0.35), _lumps.uniform(-0.35, 0.35), _lumps.uniform(0.35, 0.6)) for _ in range(6)]


def puff(x, y):
    # Overlapping soft lumps, for dust, haze and wisps.
    total = 0.0
    for cx, cy, radius in PUFF_LUMPS:
        d = math.hypot(x - cx, y - cy) / radius
        total += max(0.0, 1 - d) ** 2 * 0.45
    return total * max(0.0, 1 - math.hypot(x, y)) * 1.6


def streak(x, y):
    # A thin vertical line fading at both ends, for rain.
    return max(0.0, 1 - abs(x) * 8) * max(0.0, 1 - abs(y)) ** 0.5


def glow(x, y):
    # A bright middle with a wide soft halo, for fireflies and light motes.
    r = math.hypot(x, y)
    return max(0.0, 1 - r / 0.2) + 0.5 * max(0.0, 1 - r) ** 3


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, alpha in (("spark", spark), ("puff", puff), ("streak", streak), ("glow", glow)):
        write_png(os.path.join(OUT, name + ".png"), SIZE, alpha)


if __name__ == "__main__":
    main()
