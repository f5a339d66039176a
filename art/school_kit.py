"""The school and the country around it: the building with its windows and the old wing, the
gate, the fence, trees, the notice board and the yard's small things, the neighbours' houses
and the hills that close the view. Each model stands on its own origin and faces +z."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kit  # noqa: E402
from kit import material as mat  # noqa: E402
import palette as c  # noqa: E402


def _window(m, x, y, z, width=1.3, height=1.4, glass=c.PAINT_BLUE, frame=c.PAINT_WHITE):
    m.box(mat("WindowFrame", frame), (width + 0.12, height + 0.12, 0.06), (x, y, z + 0.03))
    m.box(mat("WindowGlass", glass), (width, height, 0.04), (x, y, z + 0.05))
    m.box(mat("Mullion", frame), (0.05, height, 0.07), (x, y, z + 0.05))
    m.box(mat("Sill", c.CONCRETE), (width + 0.2, 0.06, 0.16), (x, y - height / 2 - 0.06, z + 0.08))


def school_building():
    """24 m wide, 4 deep and two floors high, its front along +z; the old wing is the end at
    x = -10 (the scene turns the building to face the yard, which puts it on the right)."""
    m = kit.Model("SchoolBuilding")
    wall, trim, roof = mat("Wall", c.PAINT_CREAM), mat("Trim", c.PAINT_WHITE), mat("Roof", c.ROOF_RED)
    old = mat("OldWall", (0.70, 0.66, 0.58))
    m.slab(wall, (16.5, 6.0, 4.0), (3.75, 0, 0))
    m.slab(old, (7.5, 6.0, 4.0), (-8.25, 0, 0))
    m.slab(mat("Plinth", c.CONCRETE), (24.2, 0.4, 4.2), (0, 0, 0))
    m.slab(trim, (24.3, 0.18, 4.3), (0, 3.0, 0))
    m.slab(trim, (24.4, 0.25, 4.4), (0, 6.0, 0))
    # A low hipped roof, as four slopes over the top.
    m.slab(roof, (24.6, 0.2, 4.6), (0, 6.25, 0))
    m.cylinder(roof, 3.4, 1.6, (0, 6.45, 0), segments=4, top_radius=0.4, rotation=(0, 45, 0))
    for side in (-1, 1):
        m.box(roof, (10.5, 1.2, 2.4), (side * 6.2, 6.9, 0), rotation=(0, 0, 0))
    m.box(roof, (22.6, 0.6, 3.0), (0, 7.45, 0))
    front = 2.0
    for x in (-10.5, -8.0, -5.5, -3.0, 3.0, 5.5, 8.0, 10.5):
        _window(m, x, 4.5, front)
        if x not in (-10.5,):
            old_side = x < -7
            _window(m, x, 1.7, front, glass=(0.30, 0.34, 0.40) if old_side else c.PAINT_BLUE,
                    frame=(0.55, 0.50, 0.42) if old_side else c.PAINT_WHITE)
    _window(m, 0, 4.5, front, width=2.6)
    # The entrance: steps, a canopy on two posts, and a plaque over the doors.
    m.slab(mat("Steps", c.CONCRETE), (4.0, 0.15, 1.2), (0, 0, 2.5))
    m.slab(mat("Steps", c.CONCRETE), (3.4, 0.15, 0.8), (0, 0.15, 2.3))
    m.box(trim, (4.4, 0.2, 2.0), (0, 3.0, 3.0))
    for x in (-2.0, 2.0):
        m.cylinder(trim, 0.1, 2.9, (x, 0, 3.8), segments=10)
    m.box(mat("Plaque", c.FABRIC_NAVY), (3.0, 0.5, 0.05), (0, 3.55, 2.03))
    # Wall lamps over the porch, where the scene's porch lights hang.
    for x in (4.0, 8.0):
        m.box(mat("LampArm", c.METAL_DARK), (0.08, 0.08, 0.35), (x, 4.0, 2.15))
        m.sphere(mat("LampGlobe", c.GLOW), 0.14, (x, 3.9, 2.3), segments=10, rings=6)
    # Drainpipes and the old wing's stains.
    for x in (-12.05, -4.5, 12.05):
        m.cylinder(mat("Pipe", c.METAL_DARK), 0.06, 6.0, (x, 0, 2.05), segments=6)
    m.box(mat("Stain", (0.55, 0.52, 0.46)), (2.0, 1.5, 0.02), (-9.0, 3.6, 2.01))
    return kit.export(m)


def school_doors():
    m = kit.Model("SchoolDoors")
    m.box(mat("Frame", c.PAINT_WHITE), (2.6, 2.6, 0.1), (0, 1.2, -0.01))
    for side in (-1, 1):
        m.box(mat("Door", c.WOOD), (1.1, 2.3, 0.06), (side * 0.58, 1.15, 0.04))
        m.box(mat("Pane", c.GLASS), (0.6, 0.9, 0.02), (side * 0.58, 1.6, 0.08))
        m.box(mat("Handle", c.CHROME), (0.04, 0.3, 0.05), (side * 0.12, 1.1, 0.09))
    return kit.export(m)


def old_wing_boards():
    """Planks nailed across the old wing's door until the clues open it."""
    m = kit.Model("OldWingBoards")
    m.box(mat("Door", (0.34, 0.26, 0.20)), (2.6, 2.0, 0.08), (0, 0, 0))
    planks = ((0.6, 8), (0.05, -6), (-0.55, 4))
    for i, (y, tilt) in enumerate(planks):
        m.box(mat("Plank", c.WOOD_LIGHT if i % 2 else c.WOOD), (3.1, 0.24, 0.06), (0, y, 0.08), rotation=(0, 0, tilt))
    m.box(mat("Sign", c.FABRIC_RED), (0.7, 0.35, 0.03), (0.6, -0.1, 0.13), rotation=(0, 0, -4))
    return kit.export(m, ground=False)


def school_gate():
    m = kit.Model("SchoolGate")
    brick, cap, iron = mat("Brick", c.BRICK), mat("Cap", c.CONCRETE), mat("Iron", c.METAL_DARK)
    for x in (-2.5, 2.5):
        m.slab(brick, (0.6, 2.6, 0.6), (x, 0, 0))
        m.slab(cap, (0.75, 0.15, 0.75), (x, 2.6, 0))
        m.sphere(mat("Lamp", c.GLOW), 0.16, (x, 2.95, 0), segments=10, rings=6)
    m.box(iron, (4.6, 0.3, 0.15), (0, 3.05, 0))
    m.box(mat("Sign", c.FABRIC_NAVY), (2.6, 0.5, 0.08), (0, 3.05, 0.05))
    m.box(mat("Letters", c.PAINT_WHITE), (2.0, 0.12, 0.02), (0, 3.05, 0.1))
    # The gate leaves stand open against the posts.
    for side in (-1, 1):
        for k in range(6):
            m.box(iron, (0.04, 1.6, 0.04), (side * 2.1, 0.85, -0.25 - k * 0.25))
        m.box(iron, (0.05, 0.06, 1.4), (side * 2.1, 1.6, -0.85))
        m.box(iron, (0.05, 0.06, 1.4), (side * 2.1, 0.2, -0.85))
    return kit.export(m)


def fence_segment():
    """Ten metres of fence: brick piers, a low wall and iron railings, a hedge behind."""
    m = kit.Model("SchoolFence")
    brick, iron, cap = mat("Brick", c.BRICK), mat("Iron", c.METAL_DARK), mat("Cap", c.CONCRETE)
    m.slab(brick, (10.0, 0.5, 0.3), (0, 0, 0))
    m.slab(cap, (10.0, 0.06, 0.36), (0, 0.5, 0))
    for x in (-5.0, 0.0, 5.0):
        m.slab(brick, (0.45, 1.8, 0.45), (x, 0, 0))
        m.slab(cap, (0.55, 0.1, 0.55), (x, 1.8, 0))
    for k in range(40):
        x = -4.75 + k * 0.25
        if abs(x) < 0.3 or abs(abs(x) - 5) < 0.3:
            continue
        m.box(iron, (0.03, 1.1, 0.03), (x, 1.1, 0))
    m.box(iron, (10.0, 0.05, 0.04), (0, 1.55, 0))
    m.box(iron, (10.0, 0.05, 0.04), (0, 0.7, 0))
    hedge = mat("Hedge", c.LEAF_DARK)
    for k in range(5):
        m.sphere(hedge, 1.0, (-4.0 + 2.0 * k, 1.0, -0.9), segments=8, rings=5, scale=(1.2, 1.0, 0.6))
    return kit.export(m)


def tree_round():
    m = kit.Model("TreeRound")
    m.cylinder(mat("Trunk", c.TRUNK), 0.28, 2.6, (0, 0, 0), segments=8, top_radius=0.18)
    leaf, dark = mat("Leaf", c.LEAF), mat("LeafDark", c.LEAF_DARK)
    blobs = ((0, 3.6, 0, 1.9), (1.1, 3.1, 0.4, 1.2), (-1.0, 3.2, -0.3, 1.3), (0.3, 4.6, -0.5, 1.2), (-0.4, 3.0, 1.0, 1.1))
    for i, (x, y, z, r) in enumerate(blobs):
        m.sphere(leaf if i % 2 == 0 else dark, r, (x, y, z), segments=10, rings=7)
    return kit.export(m)


def tree_pine():
    m = kit.Model("TreePine")
    m.cylinder(mat("Trunk", c.TRUNK), 0.22, 1.6, (0, 0, 0), segments=8)
    for i, (y, r, h) in enumerate(((1.2, 1.8, 2.4), (2.6, 1.4, 2.0), (3.8, 1.0, 1.8))):
        m.cylinder(mat("Needles" if i % 2 == 0 else "NeedlesDark", c.LEAF_DARK if i % 2 == 0 else (0.14, 0.32, 0.20)),
                   r, h, (0, y, 0), segments=10, top_radius=0.02)
    return kit.export(m)


def notice_board():
    m = kit.Model("NoticeBoard")
    wood = mat("Wood", c.WOOD_DARK)
    for x in (-1.05, 1.05):
        m.slab(wood, (0.12, 2.3, 0.12), (x, 0, 0))
    m.box(mat("Cork", (0.72, 0.55, 0.36)), (2.0, 1.4, 0.08), (0, 1.45, 0.02))
    m.frame(wood, 2.1, 1.5, 0.1, 0.06, (0, 1.45, 0.04))
    m.box(mat("Roof", c.ROOF_RED), (2.5, 0.08, 0.5), (0, 2.3, 0.05), rotation=(12, 0, 0))
    papers = ((-0.55, 1.6, 0.5, 0.6, c.PAPER), (0.1, 1.5, 0.6, 0.8, c.PAPER), (0.7, 1.7, 0.4, 0.5, c.FABRIC_PINK),
              (0.65, 1.1, 0.45, 0.35, c.FABRIC_MUSTARD), (-0.6, 1.05, 0.5, 0.3, c.PAINT_BLUE))
    for i, (x, y, w, h, colour) in enumerate(papers):
        m.box(mat(f"Paper{i}", colour), (w, h, 0.01), (x, y, 0.075), rotation=(0, 0, (i * 3) % 7 - 3))
        m.sphere(mat("Pin", c.FABRIC_RED), 0.02, (x, y + h / 2 - 0.04, 0.085), segments=6, rings=4)
    return kit.export(m)


def first_aid_kit():
    m = kit.Model("FirstAidKit")
    m.slab(mat("Case", c.PAINT_WHITE), (0.5, 0.3, 0.35), (0, 0, 0))
    red = mat("Cross", c.FABRIC_RED)
    m.box(red, (0.22, 0.07, 0.01), (0, 0.15, 0.176))
    m.box(red, (0.07, 0.22, 0.01), (0, 0.15, 0.176))
    m.box(mat("Handle", c.METAL_DARK), (0.2, 0.04, 0.04), (0, 0.32, 0))
    return kit.export(m)


def sign_board():
    m = kit.Model("SignBoard")
    wood = mat("Wood", c.WOOD_DARK)
    for x in (-0.45, 0.45):
        m.slab(wood, (0.08, 1.6, 0.08), (x, 0, 0))
    m.box(mat("Board", c.PAINT_WHITE), (1.1, 0.8, 0.05), (0, 1.2, 0.05))
    for i in range(4):
        m.box(mat("Ink", c.FABRIC_NAVY), (0.8 - 0.1 * (i % 2), 0.06, 0.01), (0, 1.45 - 0.15 * i, 0.08))
    return kit.export(m)


def canteen_table():
    m = kit.Model("CanteenTable")
    top, leg, bench = mat("Top", c.PAINT_SAGE), mat("Leg", c.METAL), mat("Bench", c.WOOD)
    m.slab(top, (2.0, 0.05, 0.9), (0, 0.72, 0))
    for x in (-0.9, 0.9):
        m.slab(leg, (0.06, 0.72, 0.7), (x, 0, 0))
        for z in (-0.75, 0.75):
            m.slab(leg, (0.05, 0.42, 0.05), (x, 0, z))
    for z in (-0.75, 0.75):
        m.slab(bench, (2.0, 0.05, 0.3), (0, 0.42, z))
    m.cylinder(mat("Tray", c.FABRIC_TEAL), 0.18, 0.03, (-0.4, 0.77, 0.1), segments=12)
    m.cylinder(mat("Cup", c.PAINT_WHITE), 0.05, 0.1, (0.5, 0.77, -0.2), segments=8)
    return kit.export(m)


def _house(name, wall, roof, door):
    def make():
        m = kit.Model(name)
        m.slab(mat("Wall", wall), (7.0, 3.2, 6.0), (0, 0, 0))
        m.slab(mat("Plinth", c.CONCRETE), (7.2, 0.3, 6.2), (0, 0, 0))
        # A gable roof of two slopes over the long sides; the gables are a box turned on its
        # edge, its lower half hidden in the walls.
        r = mat("Roof", roof)
        for side in (-1, 1):
            m.box(r, (7.6, 0.15, 4.8), (0, 4.78, side * 1.58), rotation=(side * 45, 0, 0))
        m.box(mat("Wall", wall), (7.0, 4.24, 4.24), (0, 3.2, 0), rotation=(45, 0, 0))
        m.slab(mat("Chimney", c.BRICK), (0.5, 2.4, 0.5), (2.0, 3.8, -1.0))
        m.box(mat("Door", door), (1.0, 2.1, 0.06), (1.6, 1.35, 3.0))
        for x in (-1.8, 0.0):
            _window(m, x, 1.8, 3.0, width=1.2, height=1.1)
        for x in (-1.8, 1.8):
            _window(m, x, 1.8, -3.06, width=1.2, height=1.1)
        m.slab(mat("Step", c.CONCRETE), (1.4, 0.2, 0.6), (1.6, 0, 3.3))
        return kit.export(m)
    make.__name__ = name
    return make


def hills_ring():
    """A ring of low hills with woods on them, 110 m out, that closes every view of the
    country scenes."""
    m = kit.Model("HillsRing")
    grass, far = mat("Hill", (0.40, 0.58, 0.36)), mat("HillFar", (0.50, 0.62, 0.55))
    segments = 40
    radius = 110.0
    for k in range(segments):
        a = 360.0 * k / segments
        height = 10 + 7 * math.sin(math.radians(a * 3)) + 4 * math.sin(math.radians(a * 7 + 40))
        r = math.radians(a)
        x, z = radius * math.sin(r), radius * math.cos(r)
        m.cylinder(grass if k % 2 else far, 16.0, height, (x, -1.0, z), segments=7, top_radius=6.0, rotation=(0, a, 0))
        for t in range(2):
            ta = math.radians(a + (t - 0.5) * 4.0)
            tr = radius - 12.0 - 3.0 * t
            m.cylinder(mat("Woods", c.LEAF_DARK), 2.2, 6.0 + t, (tr * math.sin(ta), -0.2, tr * math.cos(ta)), segments=6,
                       top_radius=0.1)
    return kit.export(m, ground=False, occlusion=False)


def assembly_stage():
    m = kit.Model("AssemblyStage")
    wood = mat("Boards", c.WOOD)
    m.slab(wood, (6.0, 0.3, 3.0), (0, 0, 0))
    m.slab(mat("Skirt", c.FABRIC_RED), (6.04, 0.26, 0.02), (0, 0.02, 1.5))
    m.slab(mat("Step", c.WOOD_DARK), (1.6, 0.15, 0.4), (0, 0, 1.7))
    m.slab(mat("Lectern", c.WOOD_DARK), (0.7, 1.1, 0.5), (0, 0.3, 0.4))
    m.cylinder(mat("Pole", c.CHROME), 0.05, 5.0, (2.6, 0.3, -1.2), segments=8)
    m.box(mat("FlagRed", c.FABRIC_RED), (1.2, 0.4, 0.02), (3.22, 5.0, -1.2))
    m.box(mat("FlagWhite", c.FABRIC_WHITE), (1.2, 0.4, 0.02), (3.22, 4.6, -1.2))
    return kit.export(m)


def blackboard():
    m = kit.Model("Blackboard")
    wood = mat("Wood", c.WOOD_DARK)
    for x in (-1.4, 1.4):
        m.slab(wood, (0.08, 2.6, 0.08), (x, 0, 0))
        m.slab(wood, (0.08, 0.06, 0.8), (x, 0, 0))
    m.box(mat("Board", (0.14, 0.24, 0.18)), (3.0, 2.0, 0.06), (0, 1.5, 0))
    m.frame(wood, 3.1, 2.1, 0.08, 0.05, (0, 1.5, 0))
    chalk = mat("Chalk", c.PAPER)
    for i, (x, y, w) in enumerate(((-0.8, 2.1, 1.0), (-0.5, 1.8, 1.5), (0.6, 1.5, 0.8), (-0.7, 1.2, 1.1), (0.5, 0.9, 1.2))):
        m.box(chalk, (w, 0.06, 0.01), (x, y, 0.035))
    m.box(wood, (2.8, 0.04, 0.1), (0, 0.5, 0.06))
    return kit.export(m)


def easel():
    m = kit.Model("Easel")
    wood = mat("Wood", c.WOOD_LIGHT)
    for x, tilt in ((-0.35, -6), (0.35, 6)):
        m.box(wood, (0.05, 1.9, 0.05), (x, 0.95, 0.1), rotation=(-8, 0, tilt))
    m.box(wood, (0.05, 1.8, 0.05), (0, 0.9, -0.3), rotation=(15, 0, 0))
    m.box(mat("Canvas", c.PAPER), (0.8, 0.9, 0.03), (0, 1.35, 0.16), rotation=(-8, 0, 0))
    m.sphere(mat("Sun", c.FRUIT_ORANGE), 0.14, (0.15, 1.55, 0.2), segments=10, rings=6, scale=(1, 1, 0.1))
    m.box(mat("Hill", c.LEAF), (0.7, 0.25, 0.01), (0, 1.05, 0.19), rotation=(-8, 0, 8))
    m.box(wood, (0.9, 0.04, 0.12), (0, 0.86, 0.2))
    m.cylinder(mat("Pot", c.FABRIC_RED), 0.08, 0.16, (0.6, 0, 0.3), segments=10)
    return kit.export(m)


def choir_risers():
    m = kit.Model("ChoirRisers")
    for i, colour in enumerate((c.FABRIC_NAVY, c.FABRIC_BLUE, c.PAINT_BLUE)):
        m.slab(mat(f"Tier{i}", colour), (3.6 - 0.4 * i, 0.25 * (i + 1), 0.6), (0, 0, -0.6 * i))
    m.cylinder(mat("Stand", c.METAL_DARK), 0.02, 1.1, (0, 0, 0.9), segments=6)
    m.box(mat("Sheet", c.PAPER), (0.45, 0.32, 0.02), (0, 1.15, 0.9), rotation=(-25, 0, 0))
    return kit.export(m)


def football_goal():
    m = kit.Model("FootballGoal")
    white = mat("Frame", c.PAINT_WHITE)
    for x in (-1.5, 1.5):
        m.cylinder(white, 0.05, 2.0, (x, 0, -1.0), segments=8)
    m.cylinder(white, 0.05, 3.0, (1.5, 2.0, -1.0), segments=8, rotation=(0, 0, 90))
    m.box(mat("Net", (0.85, 0.85, 0.85), alpha=0.45), (3.0, 2.0, 0.02), (0, 1.0, -1.8))
    ball_white, ball_black = mat("Ball", c.PAINT_WHITE), mat("Patch", c.INK)
    m.sphere(ball_white, 0.22, (0.3, 0.22, 0.4), segments=12, rings=8)
    for k in range(5):
        a = math.radians(72 * k)
        m.sphere(ball_black, 0.07, (0.3 + 0.2 * math.cos(a), 0.3, 0.4 + 0.2 * math.sin(a)), segments=6, rings=4)
    return kit.export(m)


def chess_table():
    m = kit.Model("ChessTable")
    m.slab(mat("Top", c.WOOD), (1.2, 0.05, 0.8), (0, 0.7, 0))
    for x in (-0.55, 0.55):
        for z in (-0.35, 0.35):
            m.slab(mat("Leg", c.WOOD_DARK), (0.05, 0.7, 0.05), (x, 0, z))
    for i in range(8):
        for j in range(8):
            m.box(mat("Dark" if (i + j) % 2 else "Light", c.INK if (i + j) % 2 else c.PAPER), (0.05, 0.01, 0.05),
                  (-0.175 + 0.05 * i, 0.755, -0.175 + 0.05 * j))
    for k in range(6):
        m.cylinder(mat("Piece", c.FABRIC_RED if k % 2 else c.PAINT_WHITE), 0.015, 0.05, (-0.15 + 0.06 * k, 0.76, 0.15),
                   segments=6)
    return kit.export(m)


MAKERS = [school_building, school_doors, old_wing_boards, school_gate, fence_segment, tree_round, tree_pine,
          notice_board, first_aid_kit, sign_board, canteen_table,
          _house("HouseBlue", (0.62, 0.74, 0.85), c.ROOF_GREY, c.WOOD),
          _house("HouseCream", c.PAINT_CREAM, c.ROOF_RED, c.FABRIC_TEAL),
          _house("HouseSage", c.PAINT_SAGE, (0.45, 0.30, 0.22), c.FABRIC_RED),
          hills_ring, assembly_stage, blackboard, easel, choir_risers, football_goal, chess_table]

if __name__ == "__main__":
    kit.build(MAKERS)
