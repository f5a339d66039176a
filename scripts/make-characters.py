#!/usr/bin/env python3
"""Builds the bundled characters (Hari, his mother, a schoolmate, the ghost) as glTF 2.0 binary
models in assets/models: rigid body parts under a node hierarchy, eyes with blink shapes, and
the clips the game's animators play by state name (Idle, Walk, Run, Attack1 to Attack4, Hurt,
Midair, Death). Run it again after changing a figure; the output is the same every time.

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
             "bottom": (0.14, 0.2, 0.42), "shoes": (0.1, 0.1, 0.12), "height": 1.0, "hair_style": "short"},
    "Mother": {"skin": (0.9, 0.7, 0.56), "hair": (0.12, 0.08, 0.06), "top": (0.7, 0.3, 0.35),
               "bottom": (0.55, 0.25, 0.3), "shoes": (0.3, 0.2, 0.15), "height": 0.97, "hair_style": "long"},
    "Schoolmate": {"skin": (0.82, 0.6, 0.46), "hair": (0.2, 0.12, 0.06), "top": (0.92, 0.93, 0.95),
                   "bottom": (0.35, 0.38, 0.42), "shoes": (0.15, 0.12, 0.1), "height": 0.98, "hair_style": "short"},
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
        width = {"SCALAR": 1, "VEC3": 3, "VEC4": 4}[kind]
        flat = [x for v in values for x in (v if width > 1 else (v,))]
        fmt = "<%d%s" % (len(flat), "f" if component == 5126 else "H" if component == 5123 else "I")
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
        positions, normals, indices = shape
        primitive = {"attributes": {"POSITION": self.accessor(positions, "VEC3", bounds=True, target=34962),
                                    "NORMAL": self.accessor(normals, "VEC3", target=34962)},
                     "indices": self.accessor(indices, "SCALAR", 5123, target=34963), "material": material}
        if targets:
            primitive["targets"] = [{"POSITION": self.accessor(t, "VEC3", bounds=True)} for t in targets]
        self.doc["meshes"].append({"primitives": [primitive]})
        return len(self.doc["meshes"]) - 1

    def node(self, name, translation=(0, 0, 0), mesh=None, parent=None):
        entry = {"name": name}
        if any(translation):
            entry["translation"] = [round(t, 4) for t in translation]
        if mesh is not None:
            entry["mesh"] = mesh
        self.doc["nodes"].append(entry)
        index = len(self.doc["nodes"]) - 1
        if parent is not None:
            self.doc["nodes"][parent].setdefault("children", []).append(index)
        return index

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
    skin = b.material("Skin", look["skin"], alpha)
    hair = b.material("Hair", look["hair"], alpha)
    top = b.material("Top", look["top"], alpha)
    bottom = b.material("Bottom", look["bottom"], alpha)
    eyes = b.material("Eyes", (0.05, 0.05, 0.07), alpha)

    hips = b.node("Hips", (0, 0.92 * h, 0))
    b.doc["nodes"][hips]["mesh"] = b.mesh(box((0.34, 0.16, 0.2)), bottom)
    torso = b.node("Torso", (0, 0.08, 0), b.mesh(box((0.36, 0.46, 0.21), (0, 0.23, 0)), top), hips)
    neck = b.node("Neck", (0, 0.46, 0), b.mesh(box((0.09, 0.08, 0.09), (0, 0.04, 0)), skin), torso)
    head = b.node("Head", (0, 0.07, 0), b.mesh(sphere(0.13, (0, 0.13, 0), (1, 1.1, 1)), skin), neck)
    style = look["hair_style"]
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
        arm = b.node("Arm" + side, (x * 0.23, 0.42, 0), b.mesh(box((0.1, 0.3, 0.1), (x * 0.02, -0.15, 0)), top), torso)
        fore = b.node("Forearm" + side, (x * 0.02, -0.3, 0), b.mesh(box((0.085, 0.26, 0.085), (0, -0.13, 0)), skin), arm)
        b.node("Hand" + side, (0, -0.28, 0), b.mesh(box((0.08, 0.08, 0.05)), skin), fore)
        if look["shoes"] is None:
            continue
        shoes = b.material("Shoes", look["shoes"], alpha)
        leg = b.node("Leg" + side, (x * 0.09, -0.05, 0), b.mesh(box((0.13, 0.42, 0.14), (0, -0.21, 0)), bottom), hips)
        shin = b.node("Shin" + side, (0, -0.42, 0), b.mesh(box((0.11, 0.4, 0.12), (0, -0.2, 0)), bottom), leg)
        b.node("Shoe" + side, (0, -0.42, 0.03), b.mesh(box((0.12, 0.07, 0.22)), shoes), shin)
    if look["shoes"] is None:
        tail = merge(box((0.32, 0.3, 0.2), (0, -0.2, 0)), box((0.22, 0.3, 0.14), (0, -0.48, 0)))
        b.node("Tail", (0, 0, 0), b.mesh(tail, top), hips)
    clips(b)
    return b.glb()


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
