"""Hari's room: the bed, desk, chair, wardrobe, fridge and the small things on and around
them. Each model stands on its own origin and faces +z; the scenes turn them to their walls."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kit  # noqa: E402
from kit import material as mat  # noqa: E402
import palette as c  # noqa: E402


def bed():
    m = kit.Model("Bed")
    wood, sheet = mat("Wood", c.WOOD), mat("Sheet", c.FABRIC_WHITE)
    blanket, pillow = mat("Blanket", c.FABRIC_BLUE), mat("Pillow", c.PAPER)
    for x in (-0.5, 0.5):
        for z in (-0.98, 0.98):
            m.slab(wood, (0.08, 0.22, 0.08), (x, 0, z))
    m.slab(wood, (1.1, 0.12, 2.1), (0, 0.2, 0))
    m.slab(sheet, (1.0, 0.16, 1.96), (0, 0.32, 0))
    m.slab(wood, (1.16, 0.9, 0.08), (0, 0, 1.04))
    m.slab(wood, (1.2, 0.06, 0.12), (0, 0.9, 1.04))
    m.slab(wood, (1.16, 0.5, 0.06), (0, 0, -1.05))
    # A blanket turned back at the head, hanging over the sides.
    m.slab(blanket, (1.06, 0.06, 1.4), (0, 0.46, -0.28))
    m.slab(blanket, (0.04, 0.2, 1.4), (-0.53, 0.32, -0.28))
    m.slab(blanket, (0.04, 0.2, 1.4), (0.53, 0.32, -0.28))
    m.slab(mat("Fold", c.FABRIC_WHITE), (1.06, 0.07, 0.2), (0, 0.465, 0.5))
    m.sphere(pillow, 0.3, (0, 0.55, 0.75), scale=(1.25, 0.3, 0.6))
    return kit.export(m)


def desk():
    m = kit.Model("Desk")
    wood, dark, metal = mat("Wood", c.WOOD_LIGHT), mat("Drawers", c.PAINT_WHITE), mat("Handle", c.METAL)
    m.slab(wood, (3.8, 0.05, 0.8), (0, 0.725, 0))
    for x in (-1.85, 1.85):
        m.slab(wood, (0.06, 0.725, 0.7), (x, 0, 0))
    m.slab(wood, (3.6, 0.3, 0.03), (0, 0.4, 0.36))
    # Drawers under the right end; the left stays open for the chair.
    m.slab(dark, (0.7, 0.72, 0.7), (1.4, 0, 0))
    for y in (0.12, 0.36, 0.6):
        m.box(mat("Front", c.PAINT_CREAM), (0.64, 0.2, 0.02), (1.4, y, -0.36))
        m.box(metal, (0.16, 0.025, 0.03), (1.4, y, -0.38))
    # A pencil cup and a short stack of books at the back of the top.
    m.cylinder(mat("Cup", c.FABRIC_TEAL), 0.05, 0.11, (-0.2, 0.775, 0.25), segments=10)
    for i, x in enumerate((-0.23, -0.2, -0.17)):
        m.cylinder(mat("Pencil", c.FABRIC_MUSTARD), 0.006, 0.16, (x, 0.8, 0.25 + 0.01 * i), segments=5)
    for i, colour in enumerate((c.FABRIC_RED, c.FABRIC_NAVY, c.PAINT_SAGE)):
        m.slab(mat(f"Book{i}", colour), (0.3 - 0.03 * i, 0.05, 0.22), (1.55, 0.775 + 0.05 * i, 0.2))
    return kit.export(m)


def chair():
    m = kit.Model("Chair")
    wood, seat = mat("Wood", c.WOOD), mat("Cushion", c.FABRIC_MUSTARD)
    for x in (-0.2, 0.2):
        for z in (-0.2, 0.2):
            m.slab(wood, (0.045, 0.43, 0.045), (x, 0, z))
    m.slab(wood, (0.48, 0.04, 0.46), (0, 0.43, 0))
    m.slab(seat, (0.42, 0.04, 0.4), (0, 0.47, 0.01))
    for x in (-0.2, 0.2):
        m.slab(wood, (0.045, 0.5, 0.045), (x, 0.47, -0.2))
    m.box(wood, (0.46, 0.16, 0.03), (0, 0.86, -0.21))
    m.box(wood, (0.42, 0.05, 0.03), (0, 0.66, -0.21))
    return kit.export(m)


def wardrobe():
    m = kit.Model("Wardrobe")
    body, door, metal = mat("Body", c.WOOD_LIGHT), mat("Door", c.PAINT_CREAM), mat("Handle", c.METAL)
    m.slab(body, (1.2, 2.0, 0.6), (0, 0.08, 0))
    m.slab(mat("Plinth", c.WOOD_DARK), (1.16, 0.08, 0.56), (0, 0, 0))
    m.slab(body, (1.26, 0.06, 0.64), (0, 2.08, 0))
    for x in (-0.295, 0.295):
        m.box(door, (0.57, 1.86, 0.03), (x, 1.1, 0.31))
        m.box(mat("Panel", c.PAINT_WHITE), (0.45, 0.7, 0.012), (x, 1.5, 0.33))
        m.box(mat("Panel", c.PAINT_WHITE), (0.45, 0.7, 0.012), (x, 0.65, 0.33))
    for x in (-0.05, 0.05):
        m.box(metal, (0.02, 0.22, 0.04), (x, 1.1, 0.34))
    # A suitcase kept on top.
    m.slab(mat("Case", c.FABRIC_RED), (0.7, 0.22, 0.45), (0.1, 2.11, 0))
    return kit.export(m)


def fridge():
    m = kit.Model("Fridge")
    body, seal, metal = mat("Body", c.PAINT_WHITE), mat("Seal", c.METAL_DARK), mat("Handle", c.CHROME)
    m.slab(body, (0.7, 1.8, 0.66), (0, 0.05, 0))
    m.slab(seal, (0.66, 0.05, 0.6), (0, 0, 0))
    m.box(body, (0.68, 1.12, 0.04), (0, 1.22, 0.345))
    m.box(body, (0.68, 0.58, 0.04), (0, 0.36, 0.345))
    m.box(seal, (0.68, 0.02, 0.045), (0, 0.665, 0.345))
    m.box(metal, (0.03, 0.4, 0.04), (-0.28, 1.15, 0.38))
    m.box(metal, (0.03, 0.2, 0.04), (-0.28, 0.55, 0.38))
    return kit.export(m)


def fridge_magnets():
    m = kit.Model("FridgeMagnets")
    for i, (x, y, colour) in enumerate(((0.1, 0.25, c.FABRIC_RED), (-0.08, 0.1, c.FABRIC_MUSTARD), (0.15, -0.15, c.FABRIC_TEAL))):
        m.cylinder(mat(f"Magnet{i}", colour), 0.03, 0.02, (x, y, 0), segments=8, rotation=(90, 0, 0))
    m.box(mat("Photo", c.PAINT_BLUE), (0.14, 0.1, 0.004), (0.0, -0.02, 0.002))
    return kit.export(m, ground=False)


def fridge_note():
    m = kit.Model("FridgeNote")
    m.box(mat("Note", c.FABRIC_MUSTARD), (0.24, 0.28, 0.004), (0, 0, 0.002))
    for i in range(4):
        m.box(mat("Ink", c.INK), (0.16 - 0.02 * (i % 2), 0.012, 0.002), (-0.01, 0.07 - 0.05 * i, 0.005))
    m.cylinder(mat("Magnet", c.FABRIC_RED), 0.025, 0.02, (0, 0.13, 0), segments=8, rotation=(90, 0, 0))
    return kit.export(m, ground=False)


def side_table():
    m = kit.Model("SideTable")
    wood = mat("Wood", c.WOOD)
    m.cylinder(wood, 0.42, 0.04, (0, 0.71, 0), segments=20)
    m.cylinder(wood, 0.04, 0.7, (0, 0.02, 0), segments=8)
    m.cylinder(mat("Foot", c.WOOD_DARK), 0.25, 0.03, (0, 0, 0), segments=16)
    m.cylinder(mat("Cloth", c.FABRIC_WHITE), 0.3, 0.004, (0, 0.75, 0), segments=16)
    return kit.export(m)


def cake():
    m = kit.Model("Cake")
    m.cylinder(mat("Plate", c.PAINT_WHITE), 0.3, 0.015, (0, 0, 0), segments=20)
    m.cylinder(mat("Sponge", c.CAKE), 0.24, 0.14, (0, 0.015, 0), segments=20)
    m.cylinder(mat("Icing", c.ICING), 0.245, 0.03, (0, 0.14, 0), segments=20)
    m.cylinder(mat("Sponge", c.CAKE), 0.16, 0.1, (0, 0.17, 0), segments=20)
    m.cylinder(mat("Icing", c.ICING), 0.165, 0.025, (0, 0.26, 0), segments=20)
    for i in range(8):
        a = 2 * math.pi * i / 8
        m.sphere(mat("Cherry", c.FRUIT_RED), 0.022, (0.2 * math.cos(a), 0.175, 0.2 * math.sin(a)), segments=6, rings=4)
    for i in range(3):
        a = 2 * math.pi * i / 3 + 0.4
        x, z = 0.08 * math.cos(a), 0.08 * math.sin(a)
        m.cylinder(mat("Candle", c.PAINT_BLUE), 0.01, 0.08, (x, 0.285, z), segments=6)
        m.sphere(mat("Flame", c.GLOW), 0.014, (x, 0.38, z), segments=6, rings=4, scale=(1, 1.6, 1))
    return kit.export(m)


def fruit_bowl():
    m = kit.Model("FruitBowl")
    m.cylinder(mat("Bowl", c.PAINT_SAGE), 0.12, 0.08, (0, 0, 0), segments=16, top_radius=0.2)
    fruits = ((0.06, 0.1, 0.03, c.FRUIT_ORANGE), (-0.07, 0.1, -0.02, c.FRUIT_RED), (0.0, 0.11, -0.08, c.FRUIT_GREEN),
              (-0.02, 0.16, 0.04, c.FRUIT_ORANGE))
    for i, (x, y, z, colour) in enumerate(fruits):
        m.sphere(mat(f"Fruit{i}", colour), 0.055, (x, y, z), segments=10, rings=6)
    m.sphere(mat("Banana", c.BANANA), 0.12, (0.02, 0.13, 0.08), segments=10, rings=6, scale=(1, 0.25, 0.3))
    return kit.export(m)


# The posters on Hari's wall, one per episode of the story, each in its own colours.
POSTERS = {
    "PosterQuietWeek": (c.FABRIC_BLUE, c.PAPER, c.PAINT_SAGE),
    "PosterNewSchool": (c.FABRIC_TEAL, c.PAINT_CREAM, c.FABRIC_MUSTARD),
    "PosterOldWing": ((0.42, 0.26, 0.60), (0.85, 0.85, 0.95), c.INK),
    "PosterNightStreet": ((0.08, 0.08, 0.14), c.GLOW, c.FABRIC_PINK),
    "PosterFestival": (c.FABRIC_RED, c.FABRIC_MUSTARD, c.PAPER),
}


def poster(name, colours):
    def make():
        ground, moon, accent = colours
        m = kit.Model(name)
        m.box(mat("Paper", ground), (0.6, 0.8, 0.01), (0, 0, 0.005))
        m.sphere(mat("Moon", moon), 0.12, (0.12, 0.18, 0.012), segments=12, rings=6, scale=(1, 1, 0.05))
        # A row of roofs under the moon, the title band below them.
        for i, (x, h) in enumerate(((-0.2, 0.22), (-0.05, 0.32), (0.12, 0.18), (0.22, 0.26))):
            m.box(mat("Roofs", accent), (0.14, h, 0.004), (x, -0.2 + h / 2, 0.012))
        m.box(mat("Title", moon), (0.44, 0.06, 0.004), (0, -0.3, 0.012))
        m.frame(mat("Frame", c.WOOD_DARK), 0.64, 0.84, 0.025, 0.03, (0, 0, 0.0125))
        return kit.export(m, ground=False)
    make.__name__ = name
    return make


# The wall calendar's page for each day of the week, in the colours of the day labels.
CALENDAR = {
    "CalendarSenin": c.FABRIC_RED, "CalendarSelasa": c.FRUIT_ORANGE, "CalendarRabu": c.FABRIC_MUSTARD,
    "CalendarKamis": (0.25, 0.6, 0.32), "CalendarJumat": c.FABRIC_TEAL, "CalendarSabtu": (0.5, 0.32, 0.7),
    "CalendarMinggu": c.FABRIC_PINK,
}


def calendar(name, colour):
    def make():
        m = kit.Model(name)
        m.box(mat("Page", c.PAPER), (0.4, 0.5, 0.01), (0, 0, 0.005))
        m.box(mat("Header", colour), (0.4, 0.12, 0.012), (0, 0.19, 0.007))
        for row in range(4):
            for col in range(5):
                m.box(mat("Day", (0.8, 0.8, 0.78)), (0.055, 0.05, 0.004), (-0.14 + col * 0.07, 0.07 - row * 0.07, 0.012))
        m.box(mat("Today", colour), (0.055, 0.05, 0.005), (0.0, 0.0, 0.013))
        m.cylinder(mat("Pin", c.METAL_DARK), 0.012, 0.02, (0, 0.22, 0.0), segments=6, rotation=(90, 0, 0))
        return kit.export(m, ground=False)
    make.__name__ = name
    return make


def laundry_basket():
    m = kit.Model("LaundryBasket")
    weave = mat("Weave", (0.82, 0.70, 0.50))
    m.cylinder(weave, 0.24, 0.5, (0, 0, 0), segments=16, top_radius=0.28)
    for y in (0.12, 0.25, 0.38):
        m.cylinder(mat("Band", (0.66, 0.54, 0.36)), 0.25 + y * 0.08, 0.025, (0, y, 0), segments=16)
    clothes = ((0.05, 0.5, 0.04, c.FABRIC_BLUE), (-0.09, 0.51, -0.05, c.FABRIC_RED), (0.08, 0.53, -0.1, c.FABRIC_WHITE),
               (-0.06, 0.54, 0.1, c.FABRIC_MUSTARD))
    for i, (x, y, z, colour) in enumerate(clothes):
        m.sphere(mat(f"Cloth{i}", colour), 0.13, (x, y, z), segments=10, rings=6, scale=(1, 0.45, 0.8))
    m.box(mat("Sleeve", c.FABRIC_BLUE), (0.1, 0.2, 0.03), (0.27, 0.4, 0.05), rotation=(0, 0, -10))
    return kit.export(m)


def rug():
    m = kit.Model("Rug")
    m.cylinder(mat("Rug", c.FABRIC_TEAL), 0.55, 0.015, (0, 0, 0), segments=24)
    m.cylinder(mat("Ring", c.PAINT_CREAM), 0.42, 0.017, (0, 0, 0), segments=24)
    m.cylinder(mat("Centre", c.FABRIC_TEAL), 0.3, 0.019, (0, 0, 0), segments=24)
    return kit.export(m)


def ceiling_fan():
    m = kit.Model("CeilingFan")
    metal, wood = mat("Metal", c.CHROME), mat("Blade", c.WOOD_LIGHT)
    m.cylinder(metal, 0.08, 0.04, (0, 0.66, 0), segments=12)
    m.cylinder(metal, 0.015, 0.62, (0, 0.06, 0), segments=6)
    m.cylinder(mat("Motor", c.PAINT_WHITE), 0.13, 0.1, (0, -0.03, 0), segments=16)
    for i in range(4):
        a = 90 * i
        r = math.radians(a)
        m.box(wood, (0.6, 0.015, 0.16), (0.43 * math.cos(r), 0.0, -0.43 * math.sin(r)), rotation=(0, a, 6))
    return kit.export(m, ground=False)


def wall_clock():
    m = kit.Model("WallClock")
    m.cylinder(mat("Rim", c.FABRIC_RED), 0.2, 0.05, (0, 0, 0), segments=24, rotation=(90, 0, 0))
    m.cylinder(mat("Face", c.PAPER), 0.17, 0.055, (0, 0, 0.0), segments=24, rotation=(90, 0, 0))
    ink = mat("Ink", c.INK)
    for i in range(12):
        a = math.radians(30 * i)
        size = (0.012, 0.03, 0.004) if i % 3 else (0.02, 0.04, 0.004)
        m.box(ink, size, (0.145 * math.sin(a), 0.145 * math.cos(a), 0.057), rotation=(0, 0, -30 * i))
    m.box(ink, (0.014, 0.09, 0.004), (0.03, 0.035, 0.06), rotation=(0, 0, -40))
    m.box(ink, (0.01, 0.13, 0.004), (-0.05, -0.02, 0.063), rotation=(0, 0, -250))
    return kit.export(m, ground=False)


def desk_lamp():
    m = kit.Model("DeskLamp")
    body = mat("Body", c.FABRIC_TEAL)
    m.cylinder(body, 0.09, 0.025, (0, 0, 0), segments=14)
    m.cylinder(mat("Arm", c.CHROME), 0.012, 0.36, (0, 0.02, 0), segments=6, rotation=(-12, 0, 0))
    m.cylinder(mat("Arm", c.CHROME), 0.012, 0.2, (0, 0.37, -0.07), segments=6, rotation=(40, 0, 0))
    m.cylinder(body, 0.12, 0.12, (0, 0.5, 0.07), segments=16, top_radius=0.05)
    return kit.export(m)


def window_frame():
    m = kit.Model("WindowFrame")
    frame = mat("Frame", c.PAINT_WHITE)
    m.frame(frame, 2.12, 1.12, 0.12, 0.07, (0, 0, 0))
    m.box(frame, (0.05, 1.0, 0.06), (0, 0, 0))
    m.box(frame, (2.3, 0.05, 0.22), (0, -0.58, 0.06))
    curtain = mat("Curtain", c.FABRIC_MUSTARD)
    for side in (-1, 1):
        for k in range(4):
            m.cylinder(curtain, 0.06, 1.6, (side * (1.12 + 0.08 * k), -0.95, 0.1), segments=8)
    m.cylinder(mat("Rail", c.WOOD_DARK), 0.02, 2.9, (-1.45, 0.66, 0.12), segments=8, rotation=(0, 0, -90))
    return kit.export(m, ground=False)


def sports_bag():
    m = kit.Model("SportsBag")
    bag, trim = mat("Bag", c.FABRIC_NAVY), mat("Trim", c.FABRIC_RED)
    m.cylinder(bag, 0.2, 0.7, (-0.35, 0.21, 0), segments=14, rotation=(0, 0, -90))
    m.sphere(bag, 0.2, (-0.35, 0.21, 0), segments=14, rings=8, scale=(0.3, 1, 1))
    m.sphere(bag, 0.2, (0.35, 0.21, 0), segments=14, rings=8, scale=(0.3, 1, 1))
    m.cylinder(trim, 0.205, 0.04, (-0.1, 0.21, 0), segments=14, rotation=(0, 0, -90))
    m.cylinder(trim, 0.205, 0.04, (0.14, 0.21, 0), segments=14, rotation=(0, 0, -90))
    m.box(mat("Strap", c.INK), (0.04, 0.02, 0.3), (-0.12, 0.44, 0), rotation=(0, 0, 0))
    m.box(mat("Strap", c.INK), (0.04, 0.02, 0.3), (0.12, 0.44, 0))
    return kit.export(m)


def bookshelf():
    m = kit.Model("Bookshelf")
    wood = mat("Wood", c.WOOD)
    m.slab(wood, (1.2, 1.8, 0.03), (0, 0, -0.15))
    for x in (-0.585, 0.585):
        m.slab(wood, (0.03, 1.8, 0.32), (x, 0, 0))
    for y in (0.0, 0.45, 0.9, 1.35, 1.77):
        m.slab(wood, (1.14, 0.03, 0.3), (0, y, 0))
    colours = (c.FABRIC_RED, c.FABRIC_NAVY, c.PAINT_SAGE, c.FABRIC_MUSTARD, c.FABRIC_TEAL, c.PAPER, c.FABRIC_PINK)
    for shelf, y in enumerate((0.03, 0.48, 0.93, 1.38)):
        x = -0.55
        k = shelf * 3
        while x < 0.4 - 0.2 * (shelf % 2):
            width = 0.04 + 0.02 * ((k * 7) % 3)
            height = 0.24 + 0.04 * ((k * 5) % 4)
            m.slab(mat(f"Book{k % len(colours)}", colours[k % len(colours)]), (width, height, 0.22), (x + width / 2, y, 0))
            x += width + 0.006
            k += 1
    m.sphere(mat("Ball", c.FRUIT_ORANGE), 0.11, (0.35, 0.59, 0), segments=12, rings=8)
    m.slab(mat("Box", c.PAINT_BLUE), (0.3, 0.16, 0.24), (0.3, 1.38, 0))
    return kit.export(m)


def door():
    m = kit.Model("RoomDoor")
    m.frame(mat("Frame", c.PAINT_WHITE), 1.0, 2.1, 0.16, 0.07, (0, 1.05, 0))
    m.box(mat("Door", c.WOOD), (0.86, 2.03, 0.05), (0, 1.015, 0.0))
    for y in (0.55, 1.5):
        m.box(mat("Panel", c.WOOD_LIGHT), (0.62, 0.7, 0.012), (0, y, 0.03))
    m.sphere(mat("Knob", c.CHROME), 0.035, (0.34, 1.0, 0.05), segments=8, rings=6)
    return kit.export(m)


def nightstand():
    m = kit.Model("Nightstand")
    m.slab(mat("Body", c.WOOD_LIGHT), (0.45, 0.5, 0.4), (0, 0.04, 0))
    for x in (-0.19, 0.19):
        for z in (-0.16, 0.16):
            m.slab(mat("Leg", c.WOOD_DARK), (0.04, 0.04, 0.04), (x, 0, z))
    m.box(mat("Front", c.PAINT_CREAM), (0.4, 0.2, 0.02), (0, 0.3, 0.2))
    m.sphere(mat("Knob", c.CHROME), 0.018, (0, 0.3, 0.215), segments=6, rings=4)
    m.cylinder(mat("Clock", c.FABRIC_RED), 0.06, 0.1, (-0.08, 0.54, 0), segments=10)
    m.cylinder(mat("Glass", c.GLASS), 0.03, 0.1, (0.1, 0.54, 0.02), segments=8)
    return kit.export(m)


def potted_plant():
    m = kit.Model("PottedPlant")
    m.cylinder(mat("Pot", c.TERRACOTTA), 0.16, 0.32, (0, 0, 0), segments=14, top_radius=0.2)
    m.cylinder(mat("Soil", c.WOOD_DARK), 0.18, 0.01, (0, 0.3, 0), segments=14)
    leaf, dark = mat("Leaf", c.LEAF), mat("LeafDark", c.LEAF_DARK)
    for i in range(7):
        a = 360 * i / 7
        r = math.radians(a)
        m.sphere(leaf if i % 2 else dark, 0.2, (0.16 * math.cos(r), 0.62 + 0.06 * (i % 3), 0.16 * math.sin(r)),
                 segments=8, rings=6, scale=(0.9, 0.55, 0.35))
    m.sphere(leaf, 0.22, (0, 0.85, 0), segments=10, rings=6, scale=(0.8, 1.1, 0.8))
    m.cylinder(mat("Stem", c.TRUNK), 0.02, 0.45, (0, 0.3, 0), segments=6)
    return kit.export(m)


def wall_with_window():
    """The house's back wall, ten metres by three, with the window's opening two metres left of
    its middle (1 m to 2 m up), so the garden shows through the glass."""
    m = kit.Model("WallWithWindow")
    wall = mat("Wall", (0.9, 0.87, 0.8))
    m.slab(wall, (2.5, 3.0, 0.2), (-3.75, 0, 0))
    m.slab(wall, (5.5, 3.0, 0.2), (2.25, 0, 0))
    m.slab(wall, (2.0, 1.0, 0.2), (-1.5, 0, 0))
    m.slab(wall, (2.0, 1.0, 0.2), (-1.5, 2.0, 0))
    return kit.export(m, occlusion=False)


MAKERS = [wall_with_window, bed, desk, chair, wardrobe, fridge, fridge_magnets, fridge_note, side_table, cake, fruit_bowl,
          laundry_basket, rug, ceiling_fan, wall_clock, desk_lamp, window_frame, sports_bag, bookshelf, door,
          nightstand, potted_plant]
MAKERS += [poster(name, colours) for name, colours in POSTERS.items()]
MAKERS += [calendar(name, colour) for name, colour in CALENDAR.items()]

if __name__ == "__main__":
    kit.build(MAKERS)
