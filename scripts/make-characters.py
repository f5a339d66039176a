#!/usr/bin/env python3
"""Builds the bundled characters (Hari, his mother, a schoolmate, the ghost) as glTF 2.0 binary
models in assets/models: one skinned body on a humanoid armature every figure shares (Hips,
Torso, Neck, Head, Arm, Forearm, Hand, Leg, Shin and Foot or Shoe on each side), the hair,
eyes with blink shapes and clothes hung on its joints, and the clips the game's animators play
by state name (Idle, Walk, Run, Attack1 to Attack4, Hurt, Midair, Death). Run it again after
changing a figure; the output is the same every time.

glTF is right-handed with +Y up and the figure facing +Z, so its right hand is on -X."""

import json
import math
import os
import struct
import sys

# --- geometry -------------------------------------------------------------------------------


def box(size, centre=(0.0, 0.0, 0.0)):
    """Corners, normals and triangles of a box of `size` around `centre`, faces wound CCW."""
    sx, sy, sz = (s / 2 for s in size)
    cx, cy, cz = centre
    faces = [
        ((1, 0, 0), (0, 0, -1), (0, 1, 0)),
        ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
        ((0, 1, 0), (1, 0, 0), (0, 0, -1)),
        ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
        ((0, 0, 1), (1, 0, 0), (0, 1, 0)),
        ((0, 0, -1), (-1, 0, 0), (0, 1, 0)),
    ]
    positions, normals, indices = [], [], []
    for n, u, v in faces:
        base = len(positions)
        for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = [n[k] + u[k] * a + v[k] * b for k in range(3)]
            positions.append((cx + p[0] * sx, cy + p[1] * sy, cz + p[2] * sz))
            normals.append(n)
        indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    return positions, normals, indices


def sphere(radius, centre=(0.0, 0.0, 0.0), squash=(1.0, 1.0, 1.0), rings=8, segments=12):
    positions, normals, indices = [], [], []
    for r in range(rings + 1):
        polar = math.pi * r / rings
        for s in range(segments + 1):
            azimuth = 2 * math.pi * s / segments
            n = (math.sin(polar) * math.cos(azimuth), math.cos(polar), math.sin(polar) * math.sin(azimuth))
            positions.append(tuple(centre[k] + n[k] * radius * squash[k] for k in range(3)))
            length = math.sqrt(sum((n[k] / squash[k]) ** 2 for k in range(3))) or 1.0
            normals.append(tuple(n[k] / squash[k] / length for k in range(3)))
    for r in range(rings):
        for s in range(segments):
            a = r * (segments + 1) + s
            b = a + segments + 1
            indices += [a, a + 1, b, a + 1, b + 1, b]
    return positions, normals, indices


def cylinder(radius, height, centre=(0.0, 0.0, 0.0), bottom_radius=None, segments=16, squash_z=1.0):
    """A closed frustum around the vertical axis: `radius` at the top, `bottom_radius` below."""
    low = radius if bottom_radius is None else bottom_radius
    cx, cy, cz = centre
    top_y, bottom_y = cy + height / 2, cy - height / 2
    slope = (low - radius) / height if height else 0.0
    positions, normals, indices = [], [], []
    for s in range(segments + 1):
        a = 2 * math.pi * s / segments
        c, d = math.cos(a), math.sin(a)
        length = math.sqrt(1 + slope * slope)
        for r, y in ((radius, top_y), (low, bottom_y)):
            positions.append((cx + c * r, y, cz + d * r * squash_z))
            normals.append((c / length, slope / length, d / length))
    for s in range(segments):
        a = 2 * s
        indices += [a, a + 2, a + 1, a + 2, a + 3, a + 1]
    for r, y, up in ((radius, top_y, 1.0), (low, bottom_y, -1.0)):
        centre_index = len(positions)
        positions.append((cx, y, cz))
        normals.append((0.0, up, 0.0))
        for s in range(segments + 1):
            a = 2 * math.pi * s / segments
            positions.append((cx + math.cos(a) * r, y, cz + math.sin(a) * r * squash_z))
            normals.append((0.0, up, 0.0))
        for s in range(segments):
            a, b = centre_index + 1 + s, centre_index + 2 + s
            indices += [centre_index, b, a] if up > 0 else [centre_index, a, b]
    return positions, normals, indices


def merge(*shapes):
    positions, normals, indices = [], [], []
    for p, n, i in shapes:
        base = len(positions)
        positions += p
        normals += n
        indices += [base + k for k in i]
    return positions, normals, indices


# --- figures --------------------------------------------------------------------------------

FIGURES = {
    "Hari": {"skin": (0.93, 0.72, 0.58), "hair": (0.08, 0.06, 0.05), "top": (0.92, 0.93, 0.95),
             "bottom": (0.14, 0.2, 0.42), "shoes": (0.1, 0.1, 0.12), "height": 1.0, "hair_style": "short",
             "wardrobe": True},
    "Mother": {"skin": (0.9, 0.7, 0.56), "hair": (0.12, 0.08, 0.06), "top": (0.7, 0.3, 0.35),
               "bottom": (0.55, 0.25, 0.3), "shoes": (0.3, 0.2, 0.15), "height": 0.97, "hair_style": "long",
               "extras": "caps"},
    "Schoolmate": {"skin": (0.82, 0.6, 0.46), "hair": (0.2, 0.12, 0.06), "top": (0.92, 0.93, 0.95),
                   "bottom": (0.35, 0.38, 0.42), "shoes": (0.15, 0.12, 0.1), "height": 0.98, "hair_style": "short",
                   "extras": "dresses"},
    "Ghost": {"skin": (0.86, 0.9, 1.0), "hair": (0.05, 0.05, 0.08), "top": (0.9, 0.92, 1.0),
              "bottom": (0.9, 0.92, 1.0), "shoes": None, "height": 1.05, "hair_style": "long", "alpha": 0.6},
}

BLINK_SHAPE = 7  # the blink component closes the eyes through this blend shape


class Builder:
    def __init__(self):
        self.data = bytearray()
        self.doc = {"asset": {"version": "2.0", "generator": "make-characters.py"}, "scene": 0, "scenes": [{"nodes": [0]}],
                    "nodes": [], "meshes": [], "materials": [], "accessors": [], "bufferViews": [], "animations": []}
        self.materials = {}
        self.bones = []

    def view(self, raw, target=None):
        while len(self.data) % 4:
            self.data.append(0)
        entry = {"buffer": 0, "byteOffset": len(self.data), "byteLength": len(raw)}
        if target:
            entry["target"] = target
        self.data += raw
        self.doc["bufferViews"].append(entry)
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, values, kind, component=5126, bounds=False, target=None):
        width = {"SCALAR": 1, "VEC3": 3, "VEC4": 4, "MAT4": 16}[kind]
        flat = [x for v in values for x in (v if width > 1 else (v,))]
        fmt = "<%d%s" % (len(flat), {5126: "f", 5123: "H", 5121: "B"}.get(component, "I"))
        entry = {"bufferView": self.view(struct.pack(fmt, *flat), target), "componentType": component,
                 "count": len(values), "type": kind}
        if bounds:
            vs = values if width > 1 else [(v,) for v in values]
            entry["min"] = [min(v[k] for v in vs) for k in range(width)]
            entry["max"] = [max(v[k] for v in vs) for k in range(width)]
        self.doc["accessors"].append(entry)
        return len(self.doc["accessors"]) - 1

    def material(self, name, colour, alpha=1.0):
        if name not in self.materials:
            # glTF colours are linear; the figures are picked as seen on screen.
            linear = [round(c ** 2.2, 4) for c in colour] + [alpha]
            entry = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": linear, "metallicFactor": 0.0,
                                                             "roughnessFactor": 0.8}}
            if alpha < 1:
                entry["alphaMode"] = "BLEND"
            self.doc["materials"].append(entry)
            self.materials[name] = len(self.doc["materials"]) - 1
        return self.materials[name]

    def mesh(self, shape, material, targets=None):
        return self.mesh_of([(shape, material)], targets)

    def mesh_of(self, parts, targets=None):
        """One mesh of a primitive per (shape, material) pair; `targets` morph the first."""
        primitives = []
        for k, (shape, material) in enumerate(parts):
            positions, normals, indices = shape
            primitive = {"attributes": {"POSITION": self.accessor(positions, "VEC3", bounds=True, target=34962),
                                        "NORMAL": self.accessor(normals, "VEC3", target=34962)},
                         "indices": self.accessor(indices, "SCALAR", 5123, target=34963), "material": material}
            if targets and k == 0:
                primitive["targets"] = [{"POSITION": self.accessor(t, "VEC3", bounds=True)} for t in targets]
            primitives.append(primitive)
        self.doc["meshes"].append({"primitives": primitives})
        return len(self.doc["meshes"]) - 1

    def node(self, name, translation=(0, 0, 0), mesh=None, parent=None, extras=None):
        entry = {"name": name}
        if any(translation):
            entry["translation"] = [round(t, 4) for t in translation]
        if mesh is not None:
            entry["mesh"] = mesh
        if extras:
            entry["extras"] = extras
        self.doc["nodes"].append(entry)
        index = len(self.doc["nodes"]) - 1
        if parent is not None:
            self.doc["nodes"][parent].setdefault("children", []).append(index)
        return index

    def bone(self, name, translation, shape, material, parent=None):
        """A joint of the armature whose share of the body is `shape`, bound to it alone."""
        index = self.node(name, translation, parent=parent)
        self.bones.append((index, shape, material))
        return index

    def rest_position(self, index):
        """Where node `index` sits at rest: the armature's joints are only moved, never turned."""
        parents = {c: i for i, n in enumerate(self.doc["nodes"]) for c in n.get("children", [])}
        x, y, z = 0.0, 0.0, 0.0
        while index is not None:
            t = self.doc["nodes"][index].get("translation", (0, 0, 0))
            x, y, z = x + t[0], y + t[1], z + t[2]
            index = parents.get(index)
        return x, y, z

    def skin_body(self):
        """The bones' shapes as one mesh on a skin, a primitive per material, and its node."""
        joints = [index for index, _, _ in self.bones]
        by_material = {}
        for number, (index, (positions, normals, indices), material) in enumerate(self.bones):
            ox, oy, oz = self.rest_position(index)
            part = by_material.setdefault(material, ([], [], [], []))
            base = len(part[0])
            part[0].extend((p[0] + ox, p[1] + oy, p[2] + oz) for p in positions)
            part[1].extend(normals)
            part[2].extend(base + k for k in indices)
            part[3].extend([number] * len(positions))
        primitives = []
        for material, (positions, normals, indices, owners) in by_material.items():
            primitives.append({"attributes": {
                "POSITION": self.accessor(positions, "VEC3", bounds=True, target=34962),
                "NORMAL": self.accessor(normals, "VEC3", target=34962),
                "JOINTS_0": self.accessor([(j, 0, 0, 0) for j in owners], "VEC4", 5121, target=34962),
                "WEIGHTS_0": self.accessor([(1.0, 0.0, 0.0, 0.0)] * len(owners), "VEC4", target=34962)},
                "indices": self.accessor(indices, "SCALAR", 5123, target=34963), "material": material})
        self.doc["meshes"].append({"primitives": primitives})
        inverse_bind = []
        for index in joints:
            x, y, z = self.rest_position(index)
            inverse_bind.append((1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1))
        self.doc["skins"] = [{"name": "Humanoid", "joints": joints,
                              "inverseBindMatrices": self.accessor(inverse_bind, "MAT4")}]
        body = self.node("Body", mesh=len(self.doc["meshes"]) - 1)
        self.doc["nodes"][body]["skin"] = 0
        self.doc["scenes"][0]["nodes"].append(body)

    def find(self, name):
        return next(i for i, n in enumerate(self.doc["nodes"]) if n["name"] == name)

    def glb(self):
        self.doc["buffers"] = [{"byteLength": len(self.data)}]
        text = json.dumps(self.doc, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        binary = bytes(self.data) + b"\0" * (-len(self.data) % 4)
        body = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(binary), 0x004E4942) + binary
        return struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body


def figure(name, look):
    b = Builder()
    h = look["height"]
    alpha = look.get("alpha", 1.0)
    dressed = look.get("wardrobe", False)
    skin = b.material("Skin", look["skin"], alpha)
    hair = b.material("Hair", look["hair"], alpha)
    # Under the wardrobe's clothes the body wears a plain vest and briefs, so any choice of top
    # and bottom (or none, under a dress) covers it.
    top = b.material("Vest", (0.78, 0.78, 0.8)) if dressed else b.material("Top", look["top"], alpha)
    bottom = b.material("Briefs", (0.6, 0.62, 0.68)) if dressed else b.material("Bottom", look["bottom"], alpha)
    sleeve = skin if dressed else top
    trouser = skin if dressed else bottom
    eyes = b.material("Eyes", (0.05, 0.05, 0.07), alpha)

    hips = b.bone("Hips", (0, 0.92 * h, 0), box((0.34, 0.16, 0.2)), bottom)
    torso = b.bone("Torso", (0, 0.08, 0), box((0.36, 0.46, 0.21), (0, 0.23, 0)), top, hips)
    neck = b.bone("Neck", (0, 0.46, 0), box((0.09, 0.08, 0.09), (0, 0.04, 0)), skin, torso)
    head = b.bone("Head", (0, 0.07, 0), sphere(0.13, (0, 0.13, 0), (1, 1.1, 1)), skin, neck)
    style = look["hair_style"]
    if not dressed:
        cap = sphere(0.14, (0, 0.16, -0.01), (1.02, 0.9, 1.05))
        if style == "long":
            cap = merge(cap, box((0.27, 0.3, 0.12), (0, 0.05, -0.09)))
        b.node("Hair", (0, 0, 0), b.mesh(cap, hair), head)
    eye_shape = merge(sphere(0.022, (-0.05, 0.15, 0.118), (1, 1, 0.5), 4, 8),
                      sphere(0.022, (0.05, 0.15, 0.118), (1, 1, 0.5), 4, 8))
    closed = [(0.0, (0.15 - p[1]) * 0.9, 0.0) for p in eye_shape[0]]
    targets = [[(0.0, 0.0, 0.0)] * len(eye_shape[0]) for _ in range(BLINK_SHAPE)] + [closed]
    b.node("Eyes", (0, 0, 0), b.mesh(eye_shape, eyes, targets), head)
    for side, x in (("R", -1), ("L", 1)):
        arm = b.bone("Arm" + side, (x * 0.23, 0.42, 0), box((0.1, 0.3, 0.1), (x * 0.02, -0.15, 0)), sleeve, torso)
        fore = b.bone("Forearm" + side, (x * 0.02, -0.3, 0), box((0.085, 0.26, 0.085), (0, -0.13, 0)), skin, arm)
        b.bone("Hand" + side, (0, -0.28, 0), box((0.08, 0.08, 0.05)), skin, fore)
        if look["shoes"] is None:
            continue
        leg = b.bone("Leg" + side, (x * 0.09, -0.05, 0), box((0.13, 0.42, 0.14), (0, -0.21, 0)), trouser, hips)
        shin = b.bone("Shin" + side, (0, -0.42, 0), box((0.11, 0.4, 0.12), (0, -0.2, 0)), trouser, leg)
        if dressed:
            b.bone("Foot" + side, (0, -0.42, 0.03), box((0.1, 0.05, 0.18), (0, -0.005, 0)), skin, shin)
        else:
            b.bone("Shoe" + side, (0, -0.42, 0.03), box((0.12, 0.07, 0.22)), b.material("Shoes", look["shoes"]), shin)
    if look["shoes"] is None:
        tail = merge(box((0.32, 0.3, 0.2), (0, -0.2, 0)), box((0.22, 0.3, 0.14), (0, -0.48, 0)))
        b.bone("Tail", (0, 0, 0), tail, top, hips)
    b.skin_body()
    if dressed:
        wardrobe(b)
        club_jackets(b)
    {"dresses": party_dresses, "caps": dj_caps}.get(look.get("extras"), lambda _: None)(b)
    clips(b)
    return b.glb()


# --- the wardrobe ---------------------------------------------------------------------------
#
# Each item is a node under the part it is worn on, named as the wardrobe's scenes declare it.
# An item that covers several moving parts has one piece on each, shown with the item's node,
# so the selectors switch one object and the pieces follow the limbs in every clip. What a
# fresh game wears (tie, shirt, trousers, short hair, sneakers) is shown; the rest starts hidden.

COLOURS = {
    "TieRed": (0.78, 0.1, 0.14), "Denim": (0.25, 0.4, 0.65), "DenimDark": (0.16, 0.26, 0.45),
    "CapePurple": (0.5, 0.2, 0.68), "Gold": (0.95, 0.75, 0.25), "ApronYellow": (0.98, 0.82, 0.2),
    "ApronPocket": (0.85, 0.6, 0.1), "DressPink": (0.98, 0.48, 0.7), "DressRibbon": (0.75, 0.2, 0.45),
    "NinjaBlack": (0.09, 0.09, 0.11), "NinjaSash": (0.85, 0.15, 0.12), "ShirtWhite": (0.94, 0.95, 0.97),
    "ShirtGrey": (0.75, 0.77, 0.8), "SweaterGreen": (0.18, 0.55, 0.3), "SweaterCream": (0.95, 0.9, 0.75),
    "TankOrange": (0.98, 0.55, 0.12), "SailorNavy": (0.1, 0.15, 0.42), "TrouserNavy": (0.14, 0.2, 0.42),
    "Belt": (0.3, 0.18, 0.1), "Khaki": (0.78, 0.67, 0.45), "SkirtRed": (0.8, 0.18, 0.2),
    "SkirtBand": (0.45, 0.08, 0.1), "TrackBlack": (0.1, 0.1, 0.14), "Stripe": (0.95, 0.95, 0.95),
    "HairBlack": (0.08, 0.06, 0.05), "HairBlonde": (0.9, 0.75, 0.35), "HairAuburn": (0.62, 0.22, 0.1),
    "HairBrown": (0.3, 0.17, 0.09), "SneakerWhite": (0.96, 0.96, 0.96), "SoleRed": (0.85, 0.15, 0.15),
    "BootBrown": (0.42, 0.25, 0.12), "SoleDark": (0.12, 0.1, 0.08), "Frame": (0.1, 0.1, 0.12),
    "HatPurple": (0.42, 0.18, 0.58), "Gem": (0.2, 0.5, 0.95), "PackBlue": (0.2, 0.45, 0.75),
    "PackGrey": (0.45, 0.48, 0.55), "BandRed": (0.9, 0.12, 0.18),
    "JacketUniform": (0.2, 0.3, 0.6), "JacketRed": (0.8, 0.15, 0.15), "JacketDenim": (0.2, 0.35, 0.65),
    "JacketGreen": (0.2, 0.6, 0.3), "JacketYellow": (0.95, 0.85, 0.25), "JacketBlack": (0.08, 0.08, 0.1),
    "JacketWhite": (0.97, 0.97, 0.97), "JacketTeal": (0.15, 0.6, 0.6), "Button": (0.85, 0.8, 0.6),
    "DressRed": (0.8, 0.15, 0.15), "DressPurple": (0.5, 0.3, 0.7), "DressGreen": (0.2, 0.6, 0.3),
    "CapBlack": (0.08, 0.08, 0.1),
}

SIDES = (("R", -1), ("L", 1))


def item(b, name, parts, pieces=(), hidden=True):
    """Adds `name` under the part `parts[0]` names with the (shape, colour) list `parts[1]`,
    and a piece "`name`.`part`" on each (part, shapes) of `pieces`, shown with it."""
    part, shapes = parts
    extras = {"hidden": True} if hidden else None
    b.node(name, (0, 0, 0), mesh_of(b, shapes), b.find(part), extras)
    for piece_part, piece_shapes in pieces:
        b.node(name + "." + piece_part, (0, 0, 0), mesh_of(b, piece_shapes), b.find(piece_part), {"shownWith": name})


def mesh_of(b, shapes):
    return b.mesh_of([(shape, b.material(colour, COLOURS[colour])) for shape, colour in shapes])


def sleeves(colour, length, width=0.125, fore=None):
    """Upper-arm pieces `length` long from the shoulder, and forearm pieces when `fore` is given."""
    pieces = [("Arm" + side, [(box((width, length, width), (x * 0.02, -length / 2 + 0.005, 0)), colour)])
              for side, x in SIDES]
    if fore:
        pieces += [("Forearm" + side, [(box((width - 0.02, fore, width - 0.02), (0, -fore / 2, 0)), colour)])
                   for side, _ in SIDES]
    return pieces


def legs(colour, thigh, shin=None, width=0.15, stripe=None):
    """Thigh pieces `thigh` long from the hip (and shin pieces `shin` long) in `colour`."""
    pieces = []
    for side, x in SIDES:
        shapes = [(box((width, thigh, width + 0.01), (0, -thigh / 2 + 0.005, 0)), colour)]
        if stripe:
            shapes.append((box((0.012, thigh, 0.03), (x * (width / 2 + 0.004), -thigh / 2, 0)), stripe))
        pieces.append(("Leg" + side, shapes))
        if shin:
            shapes = [(box((width - 0.02, shin, width - 0.01), (0, -shin / 2 + 0.01, 0)), colour)]
            if stripe:
                shapes.append((box((0.012, shin, 0.03), (x * ((width - 0.02) / 2 + 0.004), -shin / 2, 0)), stripe))
            pieces.append(("Shin" + side, shapes))
    return pieces


def torso_shell(colour, grow=0.025, height=0.465, top=0.465):
    return box((0.36 + grow, height, 0.21 + grow), (0, top - height / 2, 0)), colour


def hair_cap(colour, radius=0.14):
    # Set back from the face, so the forehead and the eyes show below the hairline.
    return sphere(radius, (0, 0.18, -0.025), (1.03, 0.85, 1.0)), colour


def wardrobe(b):
    # Outfits: the first four are worn over the top and bottom, the last two instead of them.
    item(b, "Tie", ("Torso", [(box((0.05, 0.28, 0.012), (0, 0.28, 0.123)), "TieRed"),
                              (box((0.065, 0.05, 0.02), (0, 0.43, 0.123)), "TieRed")]), hidden=False)
    item(b, "DenimJacket", ("Torso", [(box((0.41, 0.45, 0.2), (0, 0.23, -0.03)), "Denim"),
                                      (box((0.12, 0.45, 0.03), (0.145, 0.23, 0.125)), "Denim"),
                                      (box((0.12, 0.45, 0.03), (-0.145, 0.23, 0.125)), "Denim"),
                                      (box((0.32, 0.05, 0.24), (0, 0.455, -0.005)), "DenimDark")]),
         sleeves("Denim", 0.31, 0.13, fore=0.2))
    item(b, "Cape", ("Torso", [(box((0.46, 0.78, 0.03), (0, 0.05, -0.135)), "CapePurple"),
                               (box((0.42, 0.05, 0.25), (0, 0.445, 0)), "CapePurple"),
                               (sphere(0.03, (0, 0.44, 0.125)), "Gold")]))
    item(b, "Apron", ("Torso", [(box((0.3, 0.72, 0.015), (0, 0.02, 0.13)), "ApronYellow"),
                                (box((0.38, 0.04, 0.235), (0, 0.04, 0)), "ApronYellow"),
                                (box((0.15, 0.09, 0.01), (0, -0.12, 0.14)), "ApronPocket")]))
    item(b, "PartyDress", ("Torso", [torso_shell("DressPink"),
                                     (cylinder(0.21, 0.05, (0, 0.02, 0), squash_z=0.7), "DressRibbon"),
                                     (sphere(0.045, (0, 0.02, 0.15), (1.4, 0.8, 0.6)), "DressRibbon")]),
         [("Hips", [(cylinder(0.2, 0.5, (0, -0.2, 0), bottom_radius=0.4, segments=20), "DressPink")])])
    ninja = [("Hips", [(box((0.37, 0.19, 0.23)), "NinjaBlack"), (box((0.375, 0.05, 0.235), (0, 0.06, 0)), "NinjaSash")]),
             ("Head", [(sphere(0.142, (0, 0.15, -0.03), (1.02, 1.05, 1.0)), "NinjaBlack"),
                       (box((0.24, 0.08, 0.02), (0, 0.07, 0.125)), "NinjaBlack"),
                       (cylinder(0.15, 0.03, (0, 0.2, -0.02)), "NinjaSash")])]
    item(b, "NinjaSuit", ("Torso", [torso_shell("NinjaBlack", 0.03)]),
         ninja + sleeves("NinjaBlack", 0.31, 0.125, fore=0.27) + legs("NinjaBlack", 0.43, 0.41, 0.155))

    # Tops, worn on the torso with their sleeves.
    item(b, "Shirt", ("Torso", [torso_shell("ShirtWhite"),
                                (box((0.27, 0.04, 0.235), (0, 0.465, 0)), "ShirtWhite"),
                                (box((0.07, 0.07, 0.006), (0.09, 0.33, 0.121)), "ShirtGrey")]),
         sleeves("ShirtWhite", 0.14), hidden=False)
    item(b, "Sweater", ("Torso", [torso_shell("SweaterGreen", 0.04, 0.47),
                                  (box((0.405, 0.05, 0.255), (0, 0.3, 0)), "SweaterCream"),
                                  (cylinder(0.065, 0.07, (0, 0.47, 0)), "SweaterGreen")]),
         sleeves("SweaterGreen", 0.31, 0.135, fore=0.22))
    item(b, "TankTop", ("Torso", [torso_shell("TankOrange", 0.02, 0.4, 0.4),
                                  (box((0.06, 0.07, 0.23), (0.11, 0.43, 0)), "TankOrange"),
                                  (box((0.06, 0.07, 0.23), (-0.11, 0.43, 0)), "TankOrange")]))
    item(b, "SailorTop", ("Torso", [torso_shell("ShirtWhite"),
                                    (box((0.3, 0.17, 0.02), (0, 0.38, -0.125)), "SailorNavy"),
                                    (box((0.08, 0.13, 0.01), (0.065, 0.4, 0.121)), "SailorNavy"),
                                    (box((0.08, 0.13, 0.01), (-0.065, 0.4, 0.121)), "SailorNavy"),
                                    (box((0.09, 0.05, 0.025), (0, 0.33, 0.125)), "TieRed")]),
         sleeves("ShirtWhite", 0.16) + [("Arm" + side, [(box((0.13, 0.03, 0.13), (x * 0.02, -0.15, 0)), "SailorNavy")])
                                        for side, x in SIDES])

    # Bottoms, worn on the hips with their legs.
    hip_shell = box((0.36, 0.18, 0.22))
    item(b, "Trousers", ("Hips", [(hip_shell, "TrouserNavy"), (box((0.365, 0.035, 0.225), (0, 0.07, 0)), "Belt")]),
         legs("TrouserNavy", 0.43, 0.37), hidden=False)
    item(b, "Shorts", ("Hips", [(hip_shell, "Khaki"), (box((0.365, 0.035, 0.225), (0, 0.07, 0)), "Belt")]),
         legs("Khaki", 0.2, width=0.16))
    item(b, "Skirt", ("Hips", [(cylinder(0.2, 0.39, (0, -0.125, 0), bottom_radius=0.3, segments=20), "SkirtRed"),
                               (cylinder(0.205, 0.05, (0, 0.06, 0)), "SkirtBand")]))
    item(b, "TrackPants", ("Hips", [(hip_shell, "TrackBlack")]), legs("TrackBlack", 0.43, 0.37, stripe="Stripe"))

    # Hair styles (a bald head is all four hidden).
    item(b, "ShortHair", ("Head", [hair_cap("HairBlack")]), hidden=False)
    item(b, "LongHair", ("Head", [hair_cap("HairBlonde"), (box((0.28, 0.36, 0.12), (0, 0.03, -0.085)), "HairBlonde")]))
    item(b, "Ponytail", ("Head", [hair_cap("HairAuburn"), (sphere(0.06, (0, 0.08, -0.19), (1, 2.2, 1)), "HairAuburn"),
                                  (sphere(0.025, (0, 0.2, -0.155)), "Gem")]))
    item(b, "Bun", ("Head", [hair_cap("HairBrown", 0.137), (sphere(0.075, (0, 0.3, -0.05)), "HairBrown")]))

    # Shoes, a pair each: the left shoe is the item, the right one its piece.
    def sneaker():
        return [(box((0.13, 0.07, 0.235), (0, -0.39, 0.035)), "SneakerWhite"),
                (box((0.135, 0.025, 0.24), (0, -0.4375, 0.035)), "SoleRed")]

    def boot():
        return [(box((0.14, 0.2, 0.25), (0, -0.33, 0.03)), "BootBrown"),
                (box((0.145, 0.03, 0.255), (0, -0.435, 0.03)), "SoleDark")]

    item(b, "Sneakers", ("ShinL", sneaker()), [("ShinR", sneaker())], hidden=False)
    item(b, "Boots", ("ShinL", boot()), [("ShinR", boot())])

    # Accessories.
    rims = []
    for x in (-0.055, 0.055):
        rims += [(box((0.075, 0.012, 0.012), (x, 0.178, 0.14)), "Frame"), (box((0.075, 0.012, 0.012), (x, 0.122, 0.14)), "Frame"),
                 (box((0.012, 0.056, 0.012), (x - 0.032, 0.15, 0.14)), "Frame"),
                 (box((0.012, 0.056, 0.012), (x + 0.032, 0.15, 0.14)), "Frame")]
    rims += [(box((0.03, 0.01, 0.01), (0, 0.16, 0.142)), "Frame"),
             (box((0.01, 0.012, 0.13), (0.135, 0.165, 0.075)), "Frame"), (box((0.01, 0.012, 0.13), (-0.135, 0.165, 0.075)), "Frame")]
    item(b, "Glasses", ("Head", rims))
    item(b, "Hat", ("Head", [(cylinder(0.21, 0.015, (0, 0.245, 0)), "HatPurple"),
                             (cylinder(0.125, 0.14, (0, 0.315, 0), bottom_radius=0.135), "HatPurple"),
                             (cylinder(0.137, 0.03, (0, 0.265, 0)), "Gold")]))
    beads = [(sphere(0.016, (0.11 * math.cos(a), 0.45 - 0.05 * max(0.0, math.sin(a)), 0.02 + 0.1 * math.sin(a)), rings=4, segments=6), "Gold")
             for a in (2 * math.pi * k / 14 for k in range(14))]
    item(b, "Necklace", ("Torso", beads + [(sphere(0.03, (0, 0.37, 0.125), (1, 1.2, 0.6)), "Gem")]))
    item(b, "Backpack", ("Torso", [(box((0.3, 0.34, 0.13), (0, 0.22, -0.17)), "PackBlue"),
                                   (box((0.22, 0.12, 0.04), (0, 0.12, -0.25)), "PackGrey"),
                                   (box((0.04, 0.3, 0.01), (0.09, 0.28, 0.112)), "PackGrey"),
                                   (box((0.04, 0.3, 0.01), (-0.09, 0.28, 0.112)), "PackGrey")]))
    item(b, "Headband", ("Head", [(cylinder(0.148, 0.035, (0, 0.2, -0.005)), "BandRed")]))


# --- the club ----------------------------------------------------------------------------
#
# The jackets the club's mirror offers Hari, the dresses his friend may wear there and the DJ's
# two caps, all hidden until the club's selectors show one.

CLUB_JACKETS = ("JacketUniform", "JacketRed", "JacketDenim", "JacketGreen",
                "JacketYellow", "JacketBlack", "JacketWhite", "JacketTeal")


def club_jackets(b):
    for k, colour in enumerate(CLUB_JACKETS):
        # Open at the front over the shirt, with lapels, two buttons and long sleeves.
        item(b, "ClubJacket%d" % k, ("Torso", [(box((0.41, 0.47, 0.2), (0, 0.23, -0.03)), colour),
                                              (box((0.11, 0.47, 0.03), (0.15, 0.23, 0.125)), colour),
                                              (box((0.11, 0.47, 0.03), (-0.15, 0.23, 0.125)), colour),
                                              (box((0.05, 0.16, 0.035), (0.085, 0.38, 0.13)), colour),
                                              (box((0.05, 0.16, 0.035), (-0.085, 0.38, 0.13)), colour),
                                              (sphere(0.014, (0.1, 0.2, 0.143)), "Button"),
                                              (sphere(0.014, (0.1, 0.1, 0.143)), "Button")]),
             sleeves(colour, 0.31, 0.13, fore=0.24))


def party_dresses(b):
    for k, colour in enumerate(("DressPink", "DressRed", "DressPurple", "DressGreen")):
        item(b, "Dress%d" % k, ("Torso", [torso_shell(colour),
                                          (cylinder(0.21, 0.05, (0, 0.02, 0), squash_z=0.7), "DressRibbon")]),
             [("Hips", [(cylinder(0.2, 0.5, (0, -0.2, 0), bottom_radius=0.38, segments=20), colour)])])


def dj_caps(b):
    for name, colour in (("Cap", "CapBlack"), ("GoldCap", "Gold")):
        item(b, name, ("Head", [(cylinder(0.145, 0.1, (0, 0.25, -0.005)), colour),
                                (box((0.2, 0.015, 0.12), (0, 0.21, 0.16)), colour)]))


# --- clips ----------------------------------------------------------------------------------


def quat_x(degrees):
    a = math.radians(degrees) / 2
    return (math.sin(a), 0.0, 0.0, math.cos(a))


def quat_z(degrees):
    a = math.radians(degrees) / 2
    return (0.0, 0.0, math.sin(a), math.cos(a))


def clip(b, name, length, tracks, loop=True, keys=9):
    """`tracks` maps (node name, property) to a function of the phase 0 … 1 giving the value."""
    nodes = {n["name"]: i for i, n in enumerate(b.doc["nodes"])}
    times = [length * k / (keys - 1) for k in range(keys)]
    time_accessor = b.accessor(times, "SCALAR", bounds=True)
    samplers, channels = [], []
    for (node, prop), curve in tracks.items():
        if node not in nodes:
            continue
        values = [curve(k / (keys - 1)) for k in range(keys)]
        samplers.append({"input": time_accessor, "output": b.accessor(values, "VEC4" if prop == "rotation" else "VEC3")})
        channels.append({"sampler": len(samplers) - 1, "target": {"node": nodes[node], "path": prop}})
    entry = {"name": name, "samplers": samplers, "channels": channels}
    if not loop:
        entry["extras"] = {"loop": False}
    b.doc["animations"].append(entry)


def swing(amplitude, offset=0.0, phase=0.0):
    return lambda t: quat_x(offset + amplitude * math.sin(2 * math.pi * (t + phase)))


def clips(b):
    hips_y = b.doc["nodes"][0]["translation"][1]

    def gait(stride, bounce, lean):
        return {
            ("LegL", "rotation"): swing(stride), ("LegR", "rotation"): swing(stride, phase=0.5),
            ("ShinL", "rotation"): swing(stride * 0.5, stride * 0.6, 0.25),
            ("ShinR", "rotation"): swing(stride * 0.5, stride * 0.6, 0.75),
            ("ArmL", "rotation"): swing(stride * 0.8, phase=0.5), ("ArmR", "rotation"): swing(stride * 0.8),
            ("ForearmL", "rotation"): lambda t: quat_x(-20), ("ForearmR", "rotation"): lambda t: quat_x(-20),
            ("Torso", "rotation"): lambda t: quat_x(lean),
            ("Hips", "translation"): lambda t: (0, hips_y + bounce * abs(math.sin(2 * math.pi * t)), 0),
        }

    clip(b, "Idle", 2.4, {
        ("Torso", "rotation"): swing(1.5),
        ("ArmL", "rotation"): lambda t: quat_z(4 + 2 * math.sin(2 * math.pi * t)),
        ("ArmR", "rotation"): lambda t: quat_z(-4 - 2 * math.sin(2 * math.pi * t)),
        ("Head", "rotation"): swing(2, phase=0.25),
        ("Hips", "translation"): lambda t: (0, hips_y + 0.008 * math.sin(2 * math.pi * t), 0),
    })
    clip(b, "Walk", 1.0, gait(24, 0.02, 4))
    clip(b, "Run", 0.6, gait(42, 0.05, 12))
    strikes = [("ArmR", -100, 0), ("ArmL", -100, 0), ("ArmR", -60, 30), ("LegR", -80, 0)]
    for k, (limb, reach, twist) in enumerate(strikes, 1):
        clip(b, "Attack%d" % k, 0.5, {
            (limb, "rotation"): lambda t, r=reach: quat_x(r * math.sin(math.pi * min(t * 1.4, 1.0))),
            ("Torso", "rotation"): lambda t, w=twist: quat_x(6 * math.sin(math.pi * t)) if not w else
            quat_z(w * math.sin(math.pi * t) * 0.3),
        }, loop=False)
    clip(b, "Hurt", 0.4, {
        ("Torso", "rotation"): lambda t: quat_x(-18 * math.sin(math.pi * t)),
        ("Head", "rotation"): lambda t: quat_x(-12 * math.sin(math.pi * t)),
    }, loop=False)
    clip(b, "Midair", 0.5, {
        ("LegL", "rotation"): lambda t: quat_x(-35), ("LegR", "rotation"): lambda t: quat_x(-10),
        ("ShinL", "rotation"): lambda t: quat_x(50), ("ShinR", "rotation"): lambda t: quat_x(30),
        ("ArmL", "rotation"): lambda t: quat_z(35), ("ArmR", "rotation"): lambda t: quat_z(-35),
    })
    clip(b, "Death", 1.0, {
        ("Hips", "rotation"): lambda t: quat_x(-88 * min(t * 1.3, 1.0)),
        ("Hips", "translation"): lambda t: (0, hips_y - (hips_y - 0.12) * min(t * 1.3, 1.0), -0.3 * min(t, 1.0)),
    }, loop=False)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "models")
    os.makedirs(folder, exist_ok=True)
    for name, look in FIGURES.items():
        path = os.path.join(folder, name + ".glb")
        with open(path, "wb") as out:
            out.write(figure(name, look))
        print("built", path)


if __name__ == "__main__":
    main()
