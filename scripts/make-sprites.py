#!/usr/bin/env python3
"""Draws the interface's pictures into assets/sprites, so menus and the HUD need no outside
picture: the logo (the icon's ghost under the moon), the padlock of a locked level, the sword
of the attack button, the coin beside the money, the tick on a chosen setting and the club's
spinning record. Run it again
after changing a drawing; it always gives the same files. sprites.json names them."""

import importlib.util
import math
import os
import sys

SAMPLES = 4  # per side and pixel, for smooth edges
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

CLEAR = (0, 0, 0, 0)
OUTLINE = (28, 26, 40, 255)


def render(size, colour):
    """Rows of RGBA pixels of `colour(x, y)`, x and y in 0..1 from the upper left."""

    def pixel(px, py):
        total = [0, 0, 0, 0]
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                c = colour((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                # Colours are averaged weighted by their cover, so edges do not darken.
                for i in range(3):
                    total[i] += c[i] * c[3]
                total[3] += c[3]
        alpha = total[3] / (SAMPLES * SAMPLES)
        if alpha == 0:
            return [0, 0, 0, 0]
        return [int(round(total[i] / total[3])) for i in range(3)] + [int(round(alpha))]

    return [sum((pixel(x, y) for x in range(size)), []) for y in range(size)]


def rounded_box(x, y, left, top, right, bottom, r):
    cx, cy = min(max(x, left + r), right - r), min(max(y, top + r), bottom - r)
    return left <= x <= right and top <= y <= bottom and (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def distance_to_segment(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


def make_icon():
    """The icon script as a module: its drawing and its PNG writer are shared, so the menu's
    mark and the desktop's are one picture."""
    module_spec = importlib.util.spec_from_file_location("make_icon", os.path.join(ROOT, "scripts", "make-icon.py"))
    icon = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(icon)
    return icon


ICON = make_icon()
png = ICON.png


def logo():
    """The icon's own drawing."""
    return ICON.colour


def padlock(x, y):
    ring = math.hypot(x - 0.5, y - 0.42)
    if y <= 0.44 and 0.15 <= ring <= 0.25:
        return OUTLINE if ring < 0.17 or ring > 0.23 else (200, 204, 214, 255)
    if rounded_box(x, y, 0.16, 0.40, 0.84, 0.92, 0.08):
        inner = rounded_box(x, y, 0.20, 0.44, 0.80, 0.88, 0.05)
        keyhole = math.hypot(x - 0.5, y - 0.60) <= 0.065 or (abs(x - 0.5) <= 0.03 and 0.60 <= y <= 0.76)
        if not inner:
            return OUTLINE
        return OUTLINE if keyhole else (240, 196, 72, 255)
    return CLEAR


def sword(x, y):
    # Drawn along the diagonal from the pommel (lower left) to the tip (upper right).
    u = ((x - 0.14) + (0.86 - y)) / math.sqrt(2) / (0.72 * math.sqrt(2))  # 0 at the pommel, 1 at the tip
    v = ((x - 0.14) - (0.86 - y)) / math.sqrt(2)  # across the blade
    width = 0.05 if u < 0.86 else 0.05 * (1 - u) / 0.14
    if 0.30 <= u <= 1.0 and abs(v) <= width + 0.02:
        return (210, 218, 232, 255) if abs(v) <= width - 0.01 and v < 0.01 else (
            (120, 130, 150, 255) if abs(v) <= width else OUTLINE)
    if 0.24 <= u <= 0.30 and abs(v) <= 0.17:
        return (232, 186, 60, 255) if 0.25 <= u <= 0.29 and abs(v) <= 0.16 else OUTLINE
    if 0.06 <= u <= 0.24 and abs(v) <= 0.045:
        return (120, 70, 40, 255) if abs(v) <= 0.03 else OUTLINE
    if math.hypot(x - 0.17, y - 0.83) <= 0.07:
        return (232, 186, 60, 255) if math.hypot(x - 0.17, y - 0.83) <= 0.05 else OUTLINE
    return CLEAR


def coin(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    if d > 0.46:
        return CLEAR
    if d > 0.42:
        return (150, 104, 20, 255)
    if 0.28 <= d <= 0.31:
        return (196, 146, 36, 255)
    # A light catches the upper left.
    shine = max(0.0, 1 - math.hypot(x - 0.36, y - 0.34) / 0.5)
    return (int(236 + 19 * shine), int(188 + 50 * shine), int(54 + 90 * shine), 255)


def record(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    if d > 0.48:
        return CLEAR
    if d < 0.035:
        return CLEAR  # the spindle hole
    if d < 0.16:
        return (214, 58, 72, 255)  # the label
    # Grooves in rings, and one light streak across them so the turn can be seen.
    groove = 18 + int(10 * (math.sin(d * 140) > 0.6))
    angle = math.atan2(y - 0.5, x - 0.5)
    shine = max(0.0, math.cos(2 * (angle + 0.8))) ** 6
    v = int(groove + 70 * shine)
    return (v, v, v + 6, 255)


def tick(x, y):
    d = min(distance_to_segment(x, y, 0.14, 0.52, 0.40, 0.78), distance_to_segment(x, y, 0.40, 0.78, 0.88, 0.22))
    if d <= 0.07:
        return (120, 236, 130, 255)
    if d <= 0.11:
        return OUTLINE
    return CLEAR


SPRITES = {"logo.png": (256, logo()), "padlock.png": (64, padlock), "attack.png": (128, sword),
           "coin.png": (64, coin), "chosen.png": (64, tick), "record.png": (96, record)}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets", "sprites")
    os.makedirs(out, exist_ok=True)
    for name, (size, colour) in SPRITES.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(png(size, size, render(size, colour)))


if __name__ == "__main__":
    main()
