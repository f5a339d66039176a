#!/usr/bin/env python3
"""Paints the bundled colour maps (wood, tiles, brick, asphalt, grass, fabric) from seeded
procedural noise into assets/textures, so the game needs no outside picture. Run it again
after changing a recipe; the same seed always gives the same files."""

import math
import os
import random
import struct
import sys
import zlib

SIZE = 256


class Noise:
    """Tileable value noise on a lattice of `cells` per side, smoothed between lattice points."""

    def __init__(self, seed, cells):
        rng = random.Random(seed)
        self.cells = cells
        self.values = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, u, v):
        x, y = u * self.cells, v * self.cells
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        c = self.cells
        a = self.values[y0 % c][x0 % c]
        b = self.values[y0 % c][(x0 + 1) % c]
        d = self.values[(y0 + 1) % c][x0 % c]
        e = self.values[(y0 + 1) % c][(x0 + 1) % c]
        top = a + (b - a) * sx
        bottom = d + (e - d) * sx
        return top + (bottom - top) * sy


class Fbm:
    """Octaves of value noise, each twice as fine and half as strong, summed to 0 … 1."""

    def __init__(self, seed, cells, octaves=4):
        self.layers = [Noise(seed * 31 + k, cells * 2 ** k) for k in range(octaves)]

    def at(self, u, v):
        total, weight, amplitude = 0.0, 0.0, 1.0
        for layer in self.layers:
            total += layer.at(u, v) * amplitude
            weight += amplitude
            amplitude *= 0.5
        return total / weight


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def clamp01(x):
    return 0.0 if x < 0 else 1.0 if x > 1 else x


def wood(u, v, n):
    # Floorboards a quarter of the map wide, each with its own shade and a gently bent grain.
    board = int(u * 4)
    shade = random.Random(board).random()
    grain = n[0].at(u * 0.5, v * 2) * 1.5
    rings = (math.sin((u * 24 + grain) * math.pi) + 1) * 0.5
    streak = n[1].at(u * 8, v * 0.5)
    dark, light = (0.42, 0.27, 0.15), (0.62, 0.43, 0.25)
    base = mix(dark, light, clamp01(0.3 + shade * 0.4 + (rings - 0.5) * 0.25 + (streak - 0.5) * 0.3))
    seam = (u * 4) % 1.0
    return mix(base, (0.2, 0.12, 0.07), 0.7) if seam < 0.015 or seam > 0.985 else base


def tiles(u, v, n):
    cells = 4
    fu, fv = (u * cells) % 1.0, (v * cells) % 1.0
    grout = min(fu, fv, 1 - fu, 1 - fv) < 0.035
    if grout:
        return mix((0.55, 0.55, 0.52), (0.45, 0.45, 0.42), n[0].at(u * 4, v * 4))
    which = (int(u * cells) + int(v * cells)) % 2
    base = (0.86, 0.86, 0.82) if which == 0 else (0.72, 0.78, 0.82)
    return mix(base, (1.0, 1.0, 1.0), n[1].at(u, v) * 0.25 - 0.05)


def brick(u, v, n):
    rows = 8
    row = int(v * rows)
    shift = 0.5 if row % 2 else 0.0
    cols = 4
    bu = (u * cols + shift) % 1.0
    bv = (v * rows) % 1.0
    if bu < 0.04 or bv < 0.08:
        return mix((0.62, 0.6, 0.56), (0.5, 0.48, 0.45), n[0].at(u * 8, v * 8))
    index = (int(u * cols + shift) % cols) * rows + row
    tone = random.Random(index).random()
    base = mix((0.55, 0.22, 0.15), (0.7, 0.35, 0.22), tone)
    return mix(base, (0.3, 0.15, 0.1), n[1].at(u * 2, v * 2) * 0.5)


def asphalt(u, v, n):
    speck = n[0].at(u * 16, v * 16)
    patch = n[1].at(u, v)
    base = mix((0.2, 0.2, 0.22), (0.34, 0.34, 0.35), patch)
    return mix(base, (0.5, 0.5, 0.5), clamp01((speck - 0.62) * 4))


def grass(u, v, n):
    blades = n[0].at(u * 16, v * 4)
    patch = n[1].at(u, v)
    base = mix((0.18, 0.34, 0.12), (0.34, 0.52, 0.2), patch)
    return mix(base, (0.45, 0.62, 0.25), clamp01((blades - 0.4) * 1.5))


def fabric(u, v, n):
    weave = 48
    a = math.sin(u * weave * 2 * math.pi) * 0.5 + 0.5
    b = math.sin(v * weave * 2 * math.pi) * 0.5 + 0.5
    over = a if (int(u * weave) + int(v * weave)) % 2 else b
    fuzz = n[0].at(u * 8, v * 8)
    return mix((0.62, 0.62, 0.64), (0.86, 0.86, 0.88), clamp01(over * 0.6 + fuzz * 0.4))


RECIPES = {
    "wood": (wood, [(1, 4), (2, 4)]),
    "tiles": (tiles, [(3, 4), (4, 4)]),
    "brick": (brick, [(5, 4), (6, 4)]),
    "asphalt": (asphalt, [(7, 4), (8, 4)]),
    "grass": (grass, [(9, 4), (10, 4)]),
    "fabric": (fabric, [(11, 4)]),
}


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def paint(name, folder):
    recipe, noises = RECIPES[name]
    n = [Fbm(seed, cells) for seed, cells in noises]
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            colour = recipe(x / SIZE, y / SIZE, n)
            row.extend(int(round(clamp01(c) * 255)) for c in colour)
        rows.append(row)
    with open(os.path.join(folder, name + ".png"), "wb") as out:
        out.write(png(SIZE, SIZE, rows))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "textures")
    os.makedirs(folder, exist_ok=True)
    for name in RECIPES:
        paint(name, folder)
        print("painted", os.path.join(folder, name + ".png"))


if __name__ == "__main__":
    main()
