"""The club: the bar with its shelf of bottles and stools, the dance floor, the DJ booth and
its decks, the velvet rope on its brass posts, the dressing-room mirror, the lighting truss,
the disco ball and a lounge corner. Each model stands on its own origin and faces +z."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kit  # noqa: E402
from kit import material as mat  # noqa: E402
import palette as c  # noqa: E402

BRASS = (0.85, 0.68, 0.30)
VELVET = (0.62, 0.08, 0.14)
NEON_PINK = (1.0, 0.35, 0.75)
NEON_BLUE = (0.35, 0.75, 1.0)


def bar_counter():
    """Five metres of counter along x, the drinks side at -z where the shelf stands."""
    m = kit.Model("BarCounter")
    wood, top = mat("Wood", c.WOOD_DARK), mat("Top", (0.12, 0.10, 0.12))
    m.slab(wood, (5.0, 1.0, 1.2), (0, 0, 0))
    m.slab(top, (5.2, 0.06, 1.5), (0, 1.0, 0))
    m.box(mat("Neon", NEON_PINK), (5.0, 0.05, 0.04), (0, 0.9, 0.62))
    m.cylinder(mat("Rail", BRASS), 0.03, 5.0, (2.5, 0.2, 0.7), segments=8, rotation=(0, 0, 90))
    for k in range(4):
        x = -1.8 + 1.2 * k
        m.cylinder(mat("Stool", BRASS), 0.03, 0.7, (x, 0, 1.3), segments=6)
        m.cylinder(mat("Seat", VELVET), 0.2, 0.08, (x, 0.7, 1.3), segments=12)
        m.cylinder(mat("Foot", c.METAL_DARK), 0.18, 0.03, (x, 0, 1.3), segments=10)
    # The shelf of bottles against the wall behind.
    m.slab(wood, (4.6, 0.04, 0.3), (0, 1.3, -1.35))
    m.slab(wood, (4.6, 0.04, 0.3), (0, 1.8, -1.35))
    m.box(mat("Mirror", (0.55, 0.60, 0.70)), (4.6, 1.0, 0.02), (0, 1.75, -1.49))
    colours = ((0.2, 0.55, 0.3), (0.6, 0.35, 0.15), (0.8, 0.8, 0.85), (0.45, 0.15, 0.35), (0.9, 0.7, 0.2))
    for row, y in enumerate((1.34, 1.84)):
        for k in range(11):
            colour = colours[(k + row * 2) % len(colours)]
            x = -2.1 + 0.42 * k
            m.cylinder(mat(f"Bottle{(k + row * 2) % len(colours)}", colour), 0.045, 0.22, (x, y, -1.35), segments=6)
            m.cylinder(mat(f"Bottle{(k + row * 2) % len(colours)}", colour), 0.015, 0.08, (x, y + 0.22, -1.35), segments=5)
    for x in (-1.0, 0.6):
        m.cylinder(mat("Glass", c.GLASS, alpha=0.5), 0.04, 0.12, (x, 1.06, 0.1), segments=8)
    return kit.export(m)


def dance_floor():
    m = kit.Model("DanceFloor")
    colours = (NEON_PINK, NEON_BLUE, (0.95, 0.85, 0.3), (0.6, 0.35, 1.0))
    for i in range(6):
        for j in range(6):
            k = (i * 2 + j * 3) % len(colours) if (i + j) % 2 else None
            colour = colours[k] if k is not None else (0.12, 0.12, 0.16)
            m.slab(mat(f"Tile{k}", colour), (0.96, 0.04, 0.96), (-2.5 + i, 0, -2.5 + j))
    m.frame(mat("Edge", c.CHROME), 6.2, 6.2, 0.05, 0.1, (0, 0.025, 0), rotation=(90, 0, 0))
    return kit.export(m, occlusion=False)


def dj_booth():
    m = kit.Model("DJBooth")
    m.slab(mat("Booth", (0.08, 0.08, 0.10)), (3.0, 1.0, 1.0), (0, 0, 0))
    m.slab(mat("Top", c.METAL_DARK), (3.1, 0.05, 1.1), (0, 1.0, 0))
    m.box(mat("NeonPink", NEON_PINK), (2.9, 0.05, 0.04), (0, 0.92, 0.52))
    m.box(mat("NeonBlue", NEON_BLUE), (2.9, 0.05, 0.04), (0, 0.1, 0.52))
    for k in range(5):
        m.box(mat("Grille", (0.18, 0.18, 0.22)), (0.4, 0.5, 0.02), (-1.1 + 0.55 * k, 0.5, 0.51))
    m.slab(mat("Mixer", c.METAL), (0.5, 0.06, 0.45), (0, 1.05, 0))
    for side in (-1, 1):
        m.slab(mat("Speaker", (0.1, 0.1, 0.12)), (0.8, 1.6, 0.7), (side * 2.2, 0, 0))
        for y, r in ((0.45, 0.28), (1.15, 0.18)):
            m.cylinder(mat("Cone", (0.25, 0.25, 0.3)), r, 0.04, (side * 2.2, y, 0.35), segments=14, rotation=(90, 0, 0))
    return kit.export(m)


def turntable():
    m = kit.Model("Turntable")
    m.slab(mat("Case", c.METAL), (0.6, 0.06, 0.5), (0, 0, 0))
    m.cylinder(mat("Platter", c.INK), 0.2, 0.02, (-0.05, 0.06, 0), segments=16)
    m.cylinder(mat("Label", NEON_PINK), 0.06, 0.025, (-0.05, 0.06, 0), segments=10)
    m.box(mat("Arm", c.CHROME), (0.02, 0.02, 0.28), (0.2, 0.1, 0.02), rotation=(0, 20, 0))
    return kit.export(m, ground=False)


def rope_closed():
    """Two brass posts 2.5 m apart with the rope slung between them, its low point 0.8 m up."""
    m = kit.Model("RopeClosed")
    for x in (-1.25, 1.25):
        _post(m, x)
    segments = 10
    for k in range(segments):
        x0, x1 = -1.2 + 2.4 * k / segments, -1.2 + 2.4 * (k + 1) / segments
        y0, y1 = (0.8 + 0.15 * (2 * x / 2.4) ** 2 for x in (x0, x1))
        length = math.hypot(x1 - x0, y1 - y0)
        angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
        m.cylinder(mat("Velvet", VELVET), 0.03, length + 0.01, (x0, y0, 0), segments=6, rotation=(0, 0, angle - 90))
    return kit.export(m)


def rope_aside():
    """The same posts with the rope unhooked and hanging from the right one, which stands at
    the origin."""
    m = kit.Model("RopeAside")
    for x in (-2.65, -0.15):
        _post(m, x)
    m.cylinder(mat("Velvet", VELVET), 0.03, 0.75, (-0.1, 0.2, 0.05), segments=6)
    return kit.export(m)


def _post(m, x):
    brass = mat("Brass", BRASS)
    m.cylinder(brass, 0.18, 0.04, (x, 0, 0), segments=12)
    m.cylinder(brass, 0.035, 0.95, (x, 0.04, 0), segments=8)
    m.sphere(brass, 0.06, (x, 1.0, 0), segments=8, rings=5)


def mirror_frame():
    m = kit.Model("MirrorFrame")
    m.frame(mat("Frame", BRASS), 1.4, 2.2, 0.08, 0.1, (0, 0, 0.02))
    bulb = mat("Bulb", c.GLOW)
    for k in range(5):
        y = -0.9 + 0.45 * k
        for x in (-0.7, 0.7):
            m.sphere(bulb, 0.045, (x, y, 0.08), segments=8, rings=5)
    m.box(mat("Shelf", c.WOOD_DARK), (1.2, 0.04, 0.25), (0, -1.12, 0.12))
    m.cylinder(mat("Lipstick", VELVET), 0.015, 0.08, (0.3, -1.1, 0.15), segments=6)
    return kit.export(m, ground=False)


def light_truss():
    """Twelve metres of truss across the ceiling with lamp cans along it."""
    m = kit.Model("LightTruss")
    metal = mat("Truss", c.METAL)
    for y in (0.0, 0.3):
        for z in (-0.15, 0.15):
            m.cylinder(metal, 0.025, 12.0, (6.0, y, z), segments=6, rotation=(0, 0, 90))
    for k in range(25):
        x = -6.0 + 0.5 * k
        m.box(metal, (0.02, 0.3, 0.02), (x, 0.15, -0.15 if k % 2 else 0.15), rotation=(0, 0, 30 if k % 2 else -30))
    for k, colour in enumerate((NEON_PINK, NEON_BLUE, (0.95, 0.85, 0.3), NEON_PINK, NEON_BLUE, (0.6, 0.35, 1.0))):
        x = -5.0 + 2.0 * k
        m.cylinder(mat("Can", (0.08, 0.08, 0.1)), 0.12, 0.3, (x, -0.32, 0), segments=10, rotation=(20 - 8 * k, 0, 0))
        m.cylinder(mat(f"Lens{k}", colour), 0.1, 0.02, (x, -0.34, 0), segments=10, rotation=(20 - 8 * k, 0, 0))
    return kit.export(m, ground=False, occlusion=False)


def disco_ball():
    m = kit.Model("DiscoBall")
    m.cylinder(mat("Chain", c.METAL), 0.01, 0.4, (0, 0.28, 0), segments=4)
    m.sphere(mat("Mirror", (0.86, 0.88, 0.95)), 0.3, (0, 0, 0), segments=14, rings=9)
    m.sphere(mat("Glint", c.GLOW), 0.31, (0, 0, 0), segments=7, rings=5, scale=(0.35, 1.0, 0.35))
    return kit.export(m, ground=False, occlusion=False)


def lounge():
    m = kit.Model("Lounge")
    sofa, wood = mat("Sofa", (0.35, 0.12, 0.40)), mat("Wood", c.WOOD_DARK)
    m.slab(sofa, (2.4, 0.42, 0.9), (0, 0, 0))
    m.slab(sofa, (2.4, 0.5, 0.25), (0, 0.42, -0.33))
    for x in (-1.2, 1.2):
        m.slab(sofa, (0.25, 0.6, 0.9), (x, 0, 0))
    for x in (-0.6, 0.6):
        m.slab(mat("Cushion", NEON_PINK), (0.5, 0.35, 0.12), (x, 0.42, -0.15))
    m.cylinder(wood, 0.45, 0.05, (0, 0.4, 1.2), segments=16)
    m.cylinder(wood, 0.06, 0.4, (0, 0, 1.2), segments=8)
    m.cylinder(mat("Candle", c.GLOW), 0.05, 0.1, (0.1, 0.45, 1.2), segments=8)
    return kit.export(m)


MAKERS = [bar_counter, dance_floor, dj_booth, turntable, rope_closed, rope_aside, mirror_frame, light_truss, disco_ball,
          lounge]

if __name__ == "__main__":
    kit.build(MAKERS)
