"""The old wing's corridor at night and the dream: lockers, classroom doors, the wall board,
tube lights; broken pillars, arches and the floating isles that ring the dream. Each model
stands on its own origin and faces +z."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kit  # noqa: E402
from kit import material as mat  # noqa: E402
import palette as c  # noqa: E402

STONE = (0.55, 0.55, 0.66)
STONE_DARK = (0.36, 0.36, 0.48)
DREAM_GLOW = (0.75, 0.80, 1.00)


def locker_row():
    """Four metres of lockers along x, their doors on +z."""
    m = kit.Model("LockerRow")
    m.slab(mat("Body", (0.38, 0.46, 0.52)), (4.0, 1.9, 0.5), (0, 0, 0))
    for k in range(10):
        x = -1.8 + 0.4 * k
        tint = (0.42, 0.52, 0.58) if k % 3 else (0.34, 0.44, 0.50)
        m.box(mat(f"Door{k % 3 == 0}", tint), (0.36, 1.8, 0.02), (x, 0.95, 0.26))
        for y in (1.6, 1.55, 1.5):
            m.box(mat("Vent", (0.2, 0.24, 0.28)), (0.2, 0.015, 0.01), (x, y, 0.275))
        m.box(mat("Latch", c.CHROME), (0.03, 0.12, 0.03), (x + 0.13, 1.0, 0.28))
    m.box(mat("Open", (0.1, 0.1, 0.12)), (0.34, 1.76, 0.01), (0.2, 0.95, 0.255))
    m.box(mat("Ajar", (0.42, 0.52, 0.58)), (0.36, 1.8, 0.02), (0.38, 0.95, 0.42), rotation=(0, -60, 0))
    return kit.export(m)


def classroom_door():
    m = kit.Model("ClassroomDoor")
    m.frame(mat("Frame", (0.55, 0.50, 0.42)), 1.2, 2.25, 0.16, 0.08, (0, 1.125, 0))
    m.box(mat("Door", (0.40, 0.30, 0.22)), (1.04, 2.13, 0.05), (0, 1.065, 0))
    m.box(mat("Pane", (0.12, 0.14, 0.2)), (0.4, 0.6, 0.06), (0.15, 1.5, 0))
    m.sphere(mat("Knob", c.CHROME), 0.035, (-0.4, 1.0, 0.05), segments=8, rings=5)
    m.box(mat("Plate", c.PAPER), (0.36, 0.14, 0.02), (0, 2.45, 0.06))
    return kit.export(m)


def wall_board_frame():
    """The frame and chalk tray of a board three metres wide on the wall."""
    m = kit.Model("WallBoardFrame")
    wood = mat("Wood", c.WOOD_DARK)
    m.frame(wood, 3.16, 1.36, 0.06, 0.08, (0, 0, 0.02))
    m.box(wood, (3.0, 0.04, 0.12), (0, -0.68, 0.07))
    m.box(mat("Chalk", c.PAPER), (0.1, 0.02, 0.02), (0.8, -0.65, 0.08))
    m.box(mat("Eraser", (0.6, 0.45, 0.3)), (0.2, 0.05, 0.06), (-0.9, -0.64, 0.08))
    return kit.export(m, ground=False)


def tube_light():
    m = kit.Model("TubeLight")
    m.box(mat("Housing", c.PAINT_WHITE), (0.3, 0.06, 1.3), (0, 0.03, 0))
    m.cylinder(mat("Tube", DREAM_GLOW), 0.025, 1.2, (0, -0.02, 0.6), segments=6, rotation=(90, 0, 0))
    return kit.export(m, ground=False, occlusion=False)


def dream_pillar():
    """A broken column four metres high, 0.8 across, with fallen pieces at its foot."""
    m = kit.Model("DreamPillar")
    stone, dark = mat("Stone", STONE), mat("StoneDark", STONE_DARK)
    m.slab(dark, (1.2, 0.3, 1.2), (0, 0, 0))
    m.cylinder(stone, 0.4, 3.2, (0, 0.3, 0), segments=12, top_radius=0.36)
    for k in range(6):
        a = math.radians(60 * k)
        m.box(dark, (0.05, 3.0, 0.05), (0.39 * math.cos(a), 1.8, 0.39 * math.sin(a)), rotation=(0, -60 * k, 0))
    m.cylinder(stone, 0.36, 0.5, (0.05, 3.5, 0), segments=12, rotation=(0, 0, 8), top_radius=0.3)
    m.box(mat("Crack", STONE_DARK), (0.9, 0.2, 0.9), (0, 3.55, 0), rotation=(0, 20, 12))
    m.cylinder(stone, 0.3, 0.5, (0.9, 0.0, 0.7), segments=10, rotation=(0, 30, 90))
    m.sphere(mat("Glow", DREAM_GLOW), 0.12, (0, 4.35, 0), segments=8, rings=5)
    return kit.export(m)


def dream_arch():
    m = kit.Model("DreamArch")
    stone = mat("Stone", STONE)
    for x in (-2.2, 2.2):
        m.slab(stone, (0.6, 4.0, 0.6), (x, 0, 0))
    for k in range(9):
        a = math.radians(180 * k / 8)
        m.box(stone, (0.65, 0.6, 0.6), (-2.2 * math.cos(a), 4.0 + 1.6 * math.sin(a), 0), rotation=(0, 0, -90 + 180 * k / 8))
    m.sphere(mat("Glow", DREAM_GLOW), 0.2, (0, 5.2, 0), segments=8, rings=5)
    return kit.export(m)


def dream_isles():
    """Rocks floating in a ring 45 to 70 m out, each with a bare tree, that close the dream's
    view on every side."""
    m = kit.Model("DreamIsles")
    rock, top, bark = mat("Rock", STONE_DARK), mat("Top", (0.30, 0.32, 0.48)), mat("Bark", (0.20, 0.18, 0.26))
    for k in range(18):
        a = 360.0 * k / 18 + (k % 2) * 7
        r = math.radians(a)
        dist = 45 + 25 * ((k * 5) % 7) / 6
        y = 3 + 9 * ((k * 3) % 5) / 4
        size = 3 + (k % 4)
        x, z = dist * math.sin(r), dist * math.cos(r)
        m.cylinder(rock, size * 0.2, size * 1.2, (x, y - size * 1.2, z), segments=7, top_radius=size, rotation=(0, a, 0))
        m.cylinder(top, size, 0.3, (x, y, z), segments=7, rotation=(0, a, 0))
        m.cylinder(bark, 0.15, 2.5, (x, y + 0.3, z), segments=5, top_radius=0.05)
        m.cylinder(bark, 0.06, 1.2, (x, y + 1.8, z), segments=4, rotation=(0, a, 40), top_radius=0.02)
    for k in range(10):
        a = math.radians(36 * k + 18)
        m.slab(mat("Monolith", STONE), (1.2, 6 + (k % 3) * 3, 1.2), (30 * math.sin(a), 0, 30 * math.cos(a)),
               rotation=(0, 36 * k, 4 - (k % 3) * 4))
    return kit.export(m, ground=False, occlusion=False)


MAKERS = [locker_row, classroom_door, wall_board_frame, tube_light, dream_pillar, dream_arch, dream_isles]

if __name__ == "__main__":
    kit.build(MAKERS)
