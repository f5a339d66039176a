#!/usr/bin/env python3
"""Draws the game's icon, a small ghost under the moon on a night-blue tile, into
assets/icons/hari.png (256x256, RGBA), so the desktop entry needs no outside picture. Run it
again after changing the drawing; it always gives the same file."""

import math
import os
import struct
import sys
import zlib

SIZE = 256
SAMPLES = 4  # per side and pixel, for smooth edges


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def inside_tile(x, y):
    """A square with rounded corners filling the icon, in units of 0..1."""
    r = 0.18
    cx, cy = min(max(x, r), 1 - r), min(max(y, r), 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def inside_ghost(x, y):
    """A round head over a body whose hem waves in three scallops."""
    cx, top, width = 0.5, 0.30, 0.20
    head = (x - cx) ** 2 + (y - (top + width)) ** 2 <= width * width
    hem = 0.80 + 0.035 * math.cos((x - (cx - width)) / (2 * width) * 3 * 2 * math.pi)
    body = abs(x - cx) <= width and top + width <= y <= hem
    return head or body


def inside_eye(x, y):
    return any((x - ex) ** 2 / 0.0009 + (y - 0.50) ** 2 / 0.0025 <= 1 for ex in (0.44, 0.56))


def inside_moon(x, y):
    lit = (x - 0.76) ** 2 + (y - 0.24) ** 2 <= 0.11 ** 2
    shade = (x - 0.81) ** 2 + (y - 0.20) ** 2 <= 0.10 ** 2
    return lit and not shade


def colour(x, y):
    if not inside_tile(x, y):
        return (0, 0, 0, 0)
    if inside_ghost(x, y):
        return (30, 24, 48, 255) if inside_eye(x, y) else (240, 244, 255, 255)
    if inside_moon(x, y):
        return (255, 226, 140, 255)
    # The sky deepens towards the top.
    return (int(40 + 40 * y), int(34 + 36 * y), int(92 + 50 * y), 255)


def pixel(px, py):
    total = [0, 0, 0, 0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            c = colour((px + (sx + 0.5) / SAMPLES) / SIZE, (py + (sy + 0.5) / SAMPLES) / SIZE)
            # Colours are averaged weighted by their cover, so edges do not darken.
            for i in range(3):
                total[i] += c[i] * c[3]
            total[3] += c[3]
    n = SAMPLES * SAMPLES
    alpha = total[3] / n
    if alpha == 0:
        return [0, 0, 0, 0]
    return [int(round(total[i] / total[3])) for i in range(3)] + [int(round(alpha))]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "icons", "hari.png")
    rows = [sum((pixel(x, y) for x in range(SIZE)), []) for y in range(SIZE)]
    with open(out, "wb") as f:
        f.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
