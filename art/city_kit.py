"""The city street at night: the rows of shops on both sides, the blocks at its ends, the
towers and the skyline beyond, street lamps, the bus stop, the level crossing, mother's car,
the skateboard and the market stall. Each model stands on its own origin and faces +z.

The windows that are lit at night are models of their own (named ...Lights), which the scene
draws with its glowing lamp material over the building they belong to."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kit  # noqa: E402
from kit import material as mat  # noqa: E402
import palette as c  # noqa: E402

FACADES = (c.PAINT_CREAM, (0.78, 0.56, 0.46), c.PAINT_SAGE, (0.62, 0.70, 0.82), (0.85, 0.76, 0.55), c.BRICK)
AWNINGS = (c.FABRIC_RED, c.FABRIC_TEAL, c.FABRIC_MUSTARD, c.FABRIC_NAVY, (0.50, 0.30, 0.62), c.FABRIC_PINK)


def _shop_row(name, height, seed, doors):
    """Thirty metres of shops, six of them, their fronts on +z; `doors` maps a shop's x to the
    kind of its front ("store": all glass, "club": dark and shut, "door": a shop door)."""
    def make():
        m = kit.Model(name)
        glow = kit.Model(name + "Lights")
        m.slab(mat("Back", c.CONCRETE), (30.0, height, 5.6), (0, 0, -0.2))
        for i in range(6):
            x = -12.5 + 5.0 * i
            k = (i + seed) % len(FACADES)
            front = doors.get(x, "shop")
            face = mat(f"Facade{k}", FACADES[k] if front != "club" else (0.16, 0.10, 0.22))
            m.box(face, (5.0, height - 3.2, 0.3), (x, 3.2 + (height - 3.2) / 2, 2.75))
            m.box(mat("Pier", c.CONCRETE), (0.4, 3.2, 0.4), (x - 2.3, 1.6, 2.8))
            m.box(mat("Stall", c.METAL_DARK), (4.6, 0.5, 0.2), (x, 0.25, 2.75))
            m.box(mat("Lintel", c.METAL_DARK), (4.6, 0.3, 0.3), (x, 3.05, 2.8))
            if front == "club":
                m.box(mat("ClubFront", (0.10, 0.06, 0.14)), (4.6, 2.6, 0.1), (x, 1.6, 2.62))
                glow.box(mat("Neon", c.GLOW), (3.8, 0.08, 0.05), (x, 2.95, 3.0))
                glow.box(mat("Neon", c.GLOW), (0.08, 2.3, 0.05), (x - 1.9, 1.7, 3.0))
            else:
                # The lit display window, the door beside it and the shop's sign.
                width = 4.4 if front == "store" else 2.9
                glow.box(mat("Display", c.GLOW), (width, 2.2, 0.05), (x + (0 if front == "store" else 0.7), 1.6, 2.6))
                if front != "store":
                    m.box(mat("Door", c.WOOD_DARK), (1.0, 2.3, 0.08), (x - 1.5, 1.65, 2.62))
                a = (i + seed) % len(AWNINGS)
                m.box(mat(f"Awning{a}", AWNINGS[a]), (4.6, 0.08, 1.3), (x, 3.0, 3.4), rotation=(-18, 0, 0))
                m.box(mat(f"Sign{a}", AWNINGS[a]), (3.4, 0.55, 0.12), (x, 3.75, 2.95))
                glow.box(mat("Letters", c.GLOW), (2.4, 0.16, 0.04), (x, 3.75, 3.02))
            for j, wx in enumerate((x - 1.2, x + 1.2)):
                for floor_y in [4.6 + 2.2 * f for f in range(int((height - 3.6) // 2.2))]:
                    lit = (i * 7 + j * 3 + int(floor_y) + seed) % 3 != 0
                    target = glow if lit else m
                    m.box(mat("WindowFrame", c.PAINT_WHITE), (1.2, 1.3, 0.06), (wx, floor_y, 2.91))
                    target.box(mat("Lit" if lit else "Dark", c.GLOW if lit else (0.14, 0.16, 0.22)), (1.0, 1.1, 0.04),
                               (wx, floor_y, 2.95))
        m.slab(mat("Cornice", c.PAINT_WHITE), (30.2, 0.3, 0.5), (0, height - 0.3, 2.8))
        m.slab(mat("Kerb", c.CONCRETE), (30.0, 0.12, 1.2), (0, 0, 3.4))
        kit.export(m)
        kit.export(glow, ground=False, occlusion=False)
    make.__name__ = name
    return make


def _block(name, length, heights, seed):
    """A row of tall buildings standing shoulder to shoulder, closing one end of the street."""
    def make():
        m = kit.Model(name)
        glow = kit.Model(name + "Lights")
        width = length / len(heights)
        for i, h in enumerate(heights):
            x = -length / 2 + width * (i + 0.5)
            k = (i + seed) % len(FACADES)
            m.slab(mat(f"Facade{k}", FACADES[k]), (width, h, 2.0), (x, 0, 0))
            m.slab(mat("Roof", c.METAL_DARK), (width + 0.1, 0.4, 2.1), (x, h, 0))
            floors = int((h - 1.0) // 3.0)
            for f in range(floors):
                y = 2.0 + 3.0 * f
                m.box(mat("Band", (0.16, 0.18, 0.24)), (width - 1.2, 1.3, 0.05), (x, y, 1.02))
                for w in range(int((width - 1.2) // 1.6)):
                    wx = x - (width - 1.2) / 2 + 0.8 + 1.6 * w
                    if (i * 13 + f * 7 + w * 5 + seed) % 4 == 0:
                        glow.box(mat("Lit", c.GLOW), (1.1, 1.0, 0.04), (wx, y, 1.06))
        kit.export(m, occlusion=False)
        kit.export(glow, ground=False, occlusion=False)
    make.__name__ = name
    return make


def _tower(name, size, height, colour, seed):
    def make():
        m = kit.Model(name)
        glow = kit.Model(name + "Lights")
        sx, sz = size
        m.slab(mat("Body", colour), (sx, height, sz), (0, 0, 0))
        m.slab(mat("Crown", c.METAL_DARK), (sx - 1.0, 1.5, sz - 1.0), (0, height, 0))
        m.cylinder(mat("Mast", c.METAL), 0.08, 4.0, (0, height + 1.5, 0), segments=6)
        glow.sphere(mat("Beacon", c.FABRIC_RED), 0.25, (0, height + 5.6, 0), segments=8, rings=5)
        band = mat("Band", (0.16, 0.18, 0.24))
        for f in range(int(height // 3.0) - 1):
            y = 2.5 + 3.0 * f
            for side, (w, d, rot) in enumerate(((sx, sz, 0), (sz, sx, 90), (sx, sz, 180), (sz, sx, 270))):
                r = math.radians(rot)
                off = d / 2 + 0.03
                m.box(band, (w - 0.8, 1.2, 0.05), (off * math.sin(r), y, off * math.cos(r)), rotation=(0, rot, 0))
                for w_i in range(int((w - 0.8) // 1.5)):
                    if (f * 5 + w_i * 3 + side * 7 + seed) % 5 == 0:
                        along = -(w - 0.8) / 2 + 0.75 + 1.5 * w_i
                        gx = off * math.sin(r) + along * math.cos(r) + 0.03 * math.sin(r)
                        gz = off * math.cos(r) - along * math.sin(r) + 0.03 * math.cos(r)
                        glow.box(mat("Lit", c.GLOW), (1.0, 0.9, 0.04), (gx, y, gz), rotation=(0, rot, 0))
        kit.export(m, occlusion=False)
        kit.export(glow, ground=False, occlusion=False)
    make.__name__ = name
    return make


def skyline():
    """Towers in a ring 70 to 90 m out, beyond every block, so the city never ends."""
    m = kit.Model("CitySkyline")
    glow = kit.Model("CitySkylineLights")
    count = 30
    for k in range(count):
        a = 360.0 * k / count + (k % 3) * 2.0
        r = math.radians(a)
        dist = 72.0 + 14.0 * ((k * 7) % 5) / 4.0
        h = 18.0 + ((k * 11) % 7) * 6.0
        w = 9.0 + (k % 3) * 3.0
        x, z = dist * math.sin(r), dist * math.cos(r)
        m.slab(mat(f"Tower{k % 3}", ((0.20, 0.22, 0.30), (0.26, 0.27, 0.34), (0.17, 0.18, 0.24))[k % 3]), (w, h, w),
               (x, 0, z), rotation=(0, a, 0))
        for f in range(int(h // 6.0)):
            if (k + f) % 2 == 0:
                y = 4.0 + 6.0 * f
                inward = dist - w / 2 - 0.05
                glow.box(mat("Lit", c.GLOW), (w * 0.6, 0.8, 0.05), (inward * math.sin(r), y, inward * math.cos(r)),
                         rotation=(0, a, 0))
    kit.export(m, ground=False, occlusion=False)
    kit.export(glow, ground=False, occlusion=False)


def street_lamp():
    m = kit.Model("StreetLamp")
    iron = mat("Iron", c.METAL_DARK)
    m.cylinder(iron, 0.14, 0.4, (0, 0, 0), segments=10)
    m.cylinder(iron, 0.07, 4.4, (0, 0.4, 0), segments=8, top_radius=0.05)
    m.box(iron, (1.7, 0.07, 0.07), (0.8, 4.55, 0))
    m.cylinder(iron, 0.28, 0.25, (1.6, 4.15, 0), segments=12, top_radius=0.08)
    return kit.export(m)


def bus_stop():
    m = kit.Model("BusStop")
    metal, glass = mat("Frame", c.METAL), mat("Glass", c.GLASS, alpha=0.35)
    for x in (-1.5, 1.5):
        m.slab(metal, (0.08, 2.4, 0.08), (x, 0, -0.6))
        m.slab(metal, (0.08, 2.4, 0.08), (x, 0, 0.5))
    m.box(mat("Roof", c.FABRIC_NAVY), (3.4, 0.1, 1.5), (0, 2.45, -0.05))
    m.box(glass, (3.0, 1.8, 0.03), (0, 1.3, -0.6))
    m.box(glass, (0.03, 1.8, 1.0), (-1.5, 1.3, -0.05))
    m.slab(mat("Bench", c.WOOD), (2.4, 0.06, 0.4), (0, 0.45, -0.35))
    for x in (-1.0, 1.0):
        m.slab(metal, (0.06, 0.45, 0.3), (x, 0, -0.35))
    m.box(mat("Map", c.PAPER), (0.9, 1.2, 0.02), (0.9, 1.3, -0.57))
    m.cylinder(metal, 0.05, 2.8, (1.9, 0, 0.7), segments=8)
    m.cylinder(mat("Sign", c.FABRIC_RED), 0.3, 0.05, (1.9, 2.6, 0.68), segments=16, rotation=(90, 0, 0))
    m.box(mat("Letter", c.PAINT_WHITE), (0.3, 0.08, 0.02), (1.9, 2.6, 0.74))
    return kit.export(m)


def crossing_post():
    m = kit.Model("CrossingPost")
    for k in range(6):
        m.slab(mat("Stripe" if k % 2 else "White", c.FABRIC_RED if k % 2 else c.PAINT_WHITE), (0.3, 0.25, 0.3),
               (0, 0.25 * k, 0))
    m.slab(mat("Box", c.METAL_DARK), (0.4, 0.35, 0.4), (0, 1.5, 0))
    m.box(mat("Cross", c.PAINT_WHITE), (1.0, 0.15, 0.03), (0, 2.3, 0.05), rotation=(0, 0, 35))
    m.box(mat("Cross", c.PAINT_WHITE), (1.0, 0.15, 0.03), (0, 2.3, 0.05), rotation=(0, 0, -35))
    m.cylinder(mat("Pole", c.METAL), 0.05, 0.6, (0, 1.85, 0), segments=6)
    return kit.export(m)


def crossing_arm():
    """Six metres of barrier arm from its pivot along +x."""
    m = kit.Model("CrossingArm")
    for k in range(8):
        m.box(mat("Stripe" if k % 2 else "White", c.FABRIC_RED if k % 2 else c.PAINT_WHITE), (0.75, 0.12, 0.08),
              (0.375 + 0.75 * k, 0, 0))
    m.box(mat("Weight", c.METAL_DARK), (0.5, 0.3, 0.2), (-0.25, 0, 0))
    return kit.export(m, ground=False)


def car():
    m = kit.Model("Car")
    paint, dark, glass = mat("Paint", c.FABRIC_RED), mat("Trim", c.METAL_DARK), mat("Glass", (0.25, 0.32, 0.42))
    m.slab(paint, (1.8, 0.65, 4.1), (0, 0.3, 0))
    m.box(paint, (1.7, 0.55, 2.1), (0, 1.22, -0.25))
    m.box(glass, (1.6, 0.45, 0.05), (0, 1.2, 0.82), rotation=(-30, 0, 0))
    m.box(glass, (1.6, 0.45, 0.05), (0, 1.2, -1.32), rotation=(30, 0, 0))
    for x in (-0.86, 0.86):
        m.box(glass, (0.03, 0.4, 1.8), (x, 1.22, -0.25))
    for x in (-0.8, 0.8):
        for z in (-1.3, 1.3):
            m.cylinder(dark, 0.33, 0.25, (x - 0.125 * (1 if x > 0 else -1), 0.33, z), segments=12, rotation=(0, 0, 90))
    for x in (-0.6, 0.6):
        m.box(mat("Headlight", c.GLOW), (0.35, 0.15, 0.04), (x, 0.75, 2.05))
        m.box(mat("Taillight", c.FABRIC_RED), (0.3, 0.12, 0.04), (x, 0.8, -2.05))
    m.box(dark, (1.82, 0.15, 0.12), (0, 0.4, 2.05))
    m.box(dark, (1.82, 0.15, 0.12), (0, 0.4, -2.05))
    return kit.export(m)


def skateboard():
    m = kit.Model("Skateboard")
    m.box(mat("Deck", c.FABRIC_TEAL), (0.24, 0.025, 0.8), (0, 0.09, 0))
    m.box(mat("Grip", c.INK), (0.22, 0.005, 0.7), (0, 0.105, 0))
    for z in (-0.28, 0.28):
        m.box(mat("Truck", c.METAL), (0.18, 0.03, 0.05), (0, 0.065, z))
    return kit.export(m)


def skate_wheels():
    m = kit.Model("SkateWheels")
    for x in (-0.1, 0.1):
        for z in (-0.28, 0.28):
            m.cylinder(mat("Wheel", c.PAINT_CREAM), 0.03, 0.035, (x + (0.0175 if x > 0 else -0.0175), 0.03, z),
                       segments=8, rotation=(0, 0, 90 if x > 0 else -90))
    return kit.export(m)


def market_stall():
    m = kit.Model("MarketStall")
    wood = mat("Wood", c.WOOD)
    m.slab(wood, (3.0, 0.9, 1.2), (0, 0, 0))
    for x in (-1.45, 1.45):
        for z in (-0.55, 0.55):
            m.slab(wood, (0.08, 2.3, 0.08), (x, 0, z))
    for k in range(6):
        m.box(mat("Canopy" if k % 2 else "CanopyWhite", c.FABRIC_RED if k % 2 else c.PAINT_WHITE), (0.52, 0.05, 1.5),
              (-1.3 + 0.52 * k, 2.35, 0), rotation=(-8, 0, 0))
    for k, colour in enumerate((c.FRUIT_ORANGE, c.FRUIT_RED, c.FRUIT_GREEN, c.BANANA)):
        m.slab(mat(f"Crate{k}", c.WOOD_LIGHT), (0.6, 0.2, 0.45), (-1.05 + 0.7 * k, 0.9, 0.2))
        for f in range(3):
            m.sphere(mat(f"Fruit{k}", colour), 0.08, (-1.2 + 0.7 * k + 0.14 * f, 1.15, 0.2), segments=8, rings=5)
    return kit.export(m)


def shrine():
    m = kit.Model("Shrine")
    m.slab(mat("Base", c.CONCRETE), (1.6, 0.3, 1.6), (0, 0, 0))
    red = mat("Lacquer", c.FABRIC_RED)
    for x in (-0.55, 0.55):
        for z in (-0.55, 0.55):
            m.cylinder(red, 0.07, 1.5, (x, 0.3, z), segments=8)
    m.slab(mat("Altar", c.WOOD_DARK), (0.8, 0.7, 0.6), (0, 0.3, -0.2))
    m.cylinder(mat("Roof", c.ROOF_GREY), 1.25, 0.7, (0, 1.8, 0), segments=4, top_radius=0.1, rotation=(0, 45, 0))
    m.cylinder(mat("Candle", c.GLOW), 0.04, 0.12, (0.2, 1.0, 0.0), segments=6)
    m.cylinder(mat("Candle", c.GLOW), 0.04, 0.12, (-0.2, 1.0, 0.0), segments=6)
    return kit.export(m)


MAKERS = [
    _shop_row("ShopRowLeft", 6.0, 0, {-7.5: "door"}),
    _shop_row("ShopRowRight", 5.0, 3, {-2.5: "store", 12.5: "club"}),
    _block("CityBlockLong", 64.0, (12, 15, 10, 13, 11, 16, 12, 14), 1),
    _block("CityBlockSide", 60.0, (14, 11, 13, 16, 12, 10, 15, 12), 4),
    _tower("OfficeTower", (8.0, 8.0), 22.0, (0.45, 0.50, 0.58), 2),
    _tower("ApartmentTower", (8.0, 10.0), 16.0, (0.78, 0.70, 0.60), 5),
    skyline, street_lamp, bus_stop, crossing_post, crossing_arm, car, skateboard, skate_wheels, market_stall, shrine,
]

if __name__ == "__main__":
    kit.build(MAKERS)
