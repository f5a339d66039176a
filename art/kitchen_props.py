"""The morning kitchen of Hari's house: the counter with its sink, stove and cabinets, the
kitchen table and its chairs, and the front door and its frame. Each model stands on its own
origin and faces +z; the scenes turn them to their walls."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kit  # noqa: E402
from kit import material as mat  # noqa: E402
import palette as c  # noqa: E402


def kitchen_counter():
    """Six metres of counter along x, its back against the wall at -z; the sink sits under the
    window at x = 0.25 from its middle."""
    m = kit.Model("KitchenCounter")
    body, top, metal = mat("Cabinet", c.PAINT_SAGE), mat("Worktop", c.PAINT_WHITE), mat("Handle", c.CHROME)
    m.slab(mat("Plinth", c.WOOD_DARK), (6.3, 0.1, 0.55), (0, 0, -0.02))
    m.slab(body, (6.3, 0.78, 0.6), (0, 0.1, 0))
    m.slab(top, (6.4, 0.04, 0.65), (0, 0.88, 0.01))
    for k in range(9):
        x = -2.8 + 0.7 * k
        m.box(mat("Door", (0.70, 0.80, 0.70)), (0.64, 0.66, 0.02), (x, 0.48, 0.31))
        m.box(metal, (0.12, 0.02, 0.03), (x, 0.74, 0.33))
    m.box(mat("Basin", c.CHROME), (0.7, 0.05, 0.45), (0.25, 0.9, 0.0))
    m.cylinder(metal, 0.02, 0.3, (0.25, 0.92, -0.22), segments=6)
    m.box(metal, (0.04, 0.04, 0.18), (0.25, 1.2, -0.14))
    m.slab(mat("Stove", c.METAL_DARK), (0.7, 0.02, 0.5), (-1.9, 0.92, 0))
    for x in (-2.05, -1.75):
        for z in (-0.12, 0.12):
            m.cylinder(mat("Burner", (0.1, 0.1, 0.1)), 0.08, 0.015, (x, 0.94, z), segments=10)
    m.cylinder(mat("Pot", c.FABRIC_RED), 0.12, 0.15, (-2.05, 0.955, 0.12), segments=12)
    m.cylinder(mat("Kettle", c.FABRIC_TEAL), 0.09, 0.18, (-2.7, 0.92, 0.05), segments=10, top_radius=0.06)
    # Wall cabinets over the right end, clear of the window.
    m.slab(body, (1.5, 0.75, 0.35), (2.35, 1.5, -0.12))
    for k in range(2):
        x = 1.975 + 0.75 * k
        m.box(mat("Door", (0.70, 0.80, 0.70)), (0.7, 0.68, 0.02), (x, 1.875, 0.065))
        m.box(metal, (0.02, 0.12, 0.03), (x + 0.28, 1.65, 0.08))
    m.box(mat("Tiles", (0.90, 0.92, 0.95)), (6.3, 0.6, 0.02), (0, 1.2, -0.29))
    return kit.export(m)


def kitchen_table():
    m = kit.Model("KitchenTable")
    wood, leg = mat("Top", c.WOOD_LIGHT), mat("Leg", c.WOOD)
    m.slab(wood, (1.6, 0.05, 1.0), (0, 0.75, 0))
    for x in (-0.72, 0.72):
        for z in (-0.42, 0.42):
            m.slab(leg, (0.06, 0.75, 0.06), (x, 0, z))
    m.box(mat("Runner", c.FABRIC_RED), (0.35, 0.005, 1.0), (0.3, 0.8, 0))
    m.cylinder(mat("Plate", c.PAINT_WHITE), 0.14, 0.015, (0, 0.8, 0), segments=14)
    m.cylinder(mat("Mug", c.FABRIC_MUSTARD), 0.045, 0.1, (0.3, 0.805, -0.2), segments=10)
    m.cylinder(mat("Jug", c.PAINT_WHITE), 0.06, 0.2, (0.45, 0.805, 0.15), segments=10, top_radius=0.045)
    for x, z, yaw in ((-0.4, -0.8, 0), (0.4, -0.8, 0), (-0.4, 0.8, 180), (0.4, 0.8, 180)):
        seat_z = z
        m.slab(leg, (0.42, 0.04, 0.42), (x, 0.45, seat_z))
        for dx in (-0.18, 0.18):
            for dz in (-0.18, 0.18):
                m.slab(leg, (0.04, 0.45, 0.04), (x + dx, 0, seat_z + dz))
        back = seat_z + (-0.2 if yaw == 0 else 0.2)
        m.slab(leg, (0.42, 0.45, 0.04), (x, 0.49, back))
    return kit.export(m)


def front_door_leaf():
    """The front door, centred on its origin, 1.2 by 2.2 m, its knob away from the hinge at +x."""
    m = kit.Model("FrontDoorLeaf")
    m.box(mat("Door", c.FABRIC_TEAL), (1.2, 2.2, 0.08), (0, 0, 0))
    for y in (-0.5, 0.45):
        for side in (-1, 1):
            m.box(mat("Panel", (0.14, 0.48, 0.48)), (0.8, 0.7, 0.012), (0, y, side * 0.045))
    m.box(mat("Pane", c.GLASS), (0.5, 0.25, 0.09), (0, 0.85, 0))
    for side in (-1, 1):
        m.sphere(mat("Knob", BRASS), 0.04, (-0.45, -0.05, side * 0.07), segments=8, rings=5)
    m.box(mat("Letterbox", BRASS), (0.3, 0.05, 0.09), (0, 0.05, 0))
    return kit.export(m, ground=False)


BRASS = (0.85, 0.68, 0.30)


def door_frame():
    m = kit.Model("DoorFrame")
    m.frame(mat("Frame", c.PAINT_WHITE), 1.4, 2.32, 0.18, 0.09, (0, 1.16, 0))
    m.slab(mat("Mat", (0.45, 0.32, 0.22)), (1.1, 0.02, 0.6), (0, 0, 0.45))
    return kit.export(m)


MAKERS = [kitchen_counter, kitchen_table, front_door_leaf, door_frame]

if __name__ == "__main__":
    kit.build(MAKERS)
