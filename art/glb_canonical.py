"""Rewrites an exported .glb so the same model always gives the same bytes and draws at the
least cost: its ambient occlusion and its opaque materials' colours baked into the vertex
colours, its opaque parts joined into one primitive.

Blender's face normals differ in their last bits from one run to the next, and the exporter
sorts its vertices by their bytes, so the vertex order and the normals of a smooth surface
change from run to run though the model does not. This pass recomputes every normal in double
precision from the positions and triangles, shades each vertex by the share of the sky its
rays reach (a fixed set of rays, so the shade is the same on every run), puts the vertices in
one order (by position, then the other attributes), the triangles in one order, and writes the
buffer again.
"""

import json
import struct

import numpy as np

_DTYPES = {5120: np.int8, 5121: np.uint8, 5122: np.int16, 5123: np.uint16, 5125: np.uint32, 5126: np.float32}
_WIDTHS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}


def _read(doc, blob, index):
    a = doc["accessors"][index]
    view = doc["bufferViews"][a["bufferView"]]
    width = _WIDTHS[a["type"]]
    dtype = np.dtype(_DTYPES[a["componentType"]])
    start = view.get("byteOffset", 0) + a.get("byteOffset", 0)
    stride = view.get("byteStride", width * dtype.itemsize)
    rows = [np.frombuffer(blob, dtype, width, start + i * stride) for i in range(a["count"])]
    return np.array(rows, dtype).reshape(a["count"], width), a


def _normals(positions, triangles):
    p = positions.astype(np.float64)
    t = triangles
    faces = np.cross(p[t[:, 1]] - p[t[:, 0]], p[t[:, 2]] - p[t[:, 0]])
    summed = np.zeros_like(p)
    for k in range(3):
        np.add.at(summed, t[:, k], faces)
    length = np.linalg.norm(summed, axis=1, keepdims=True)
    summed = np.where(length > 1e-12, summed / np.maximum(length, 1e-12), np.array([0.0, 1.0, 0.0]))
    return summed.astype(np.float32)


# Rays over the hemisphere, cosine-weighted, from a fixed spiral rather than random numbers.
_RAYS = 48


def _hemisphere(normal):
    n = normal.astype(np.float64)
    helper = np.array([1.0, 0.0, 0.0]) if abs(n[0]) < 0.9 else np.array([0.0, 0.0, 1.0])
    u = np.cross(n, helper)
    u /= np.linalg.norm(u)
    w = np.cross(n, u)
    out = []
    for k in range(_RAYS):
        r = np.sqrt((k + 0.5) / _RAYS)
        a = k * 2.399963229728653
        out.append(u * (r * np.cos(a)) + w * (r * np.sin(a)) + n * np.sqrt(max(0.0, 1.0 - r * r)))
    return out


def _occlusion(prims, ground, reach):
    """Per primitive, the shade of each vertex from its share of unblocked rays."""
    from mathutils import Vector
    from mathutils.bvhtree import BVHTree
    points, polygons = [], []
    for positions, triangles in ((p["positions"], p["triangles"]) for p in prims):
        base = len(points)
        points.extend(tuple(float(x) for x in v) for v in positions)
        polygons.extend(tuple(base + int(i) for i in t) for t in triangles)
    if ground:
        base = len(points)
        points.extend([(-50.0, 0.0, -50.0), (50.0, 0.0, -50.0), (50.0, 0.0, 50.0), (-50.0, 0.0, 50.0)])
        polygons.extend([(base, base + 2, base + 1), (base, base + 3, base + 2)])
    tree = BVHTree.FromPolygons(points, polygons, epsilon=0.0)
    shades = []
    for p in prims:
        shade = np.ones(len(p["positions"]), np.float64)
        for v, (position, normal) in enumerate(zip(p["positions"], p["normals"])):
            origin = Vector(tuple(float(x) for x in position)) + Vector(tuple(float(x) for x in normal)) * 0.002
            open_rays = sum(1 for d in _hemisphere(normal) if tree.ray_cast(origin, Vector(tuple(d)), reach)[0] is None)
            # Softened and lifted, so that occlusion reads as contact shade rather than as dirt.
            shade[v] = 0.45 + 0.55 * open_rays / _RAYS
        shades.append(shade)
    return shades


def _linear(channel):
    return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4


def _merged(doc, prims, shades):
    """The primitives as they are drawn: every opaque one joined into one, its material's colour
    carried in the vertex colours (the renderer takes those as linear, the material's as seen
    on screen) under one white material, so a model costs one draw; the see-through ones stay
    apart with their own materials, since the renderer sorts those by their opacity."""
    materials = doc.get("materials", [])

    def factor(prim):
        m = materials[prim["material"]] if "material" in prim else {}
        return m.get("pbrMetallicRoughness", {}).get("baseColorFactor", [1, 1, 1, 1])

    opaque = [k for k, p in enumerate(prims) if factor(p["prim"])[3] >= 1.0]
    clear = [k for k, p in enumerate(prims) if factor(p["prim"])[3] < 1.0]
    out_materials = [{"name": "Paint", "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1], "metallicFactor": 0}}]
    result = []
    if opaque:
        positions, normals, colours, triangles = [], [], [], []
        base = 0
        for k in opaque:
            p = prims[k]
            rgb = np.array([_linear(c) for c in factor(p["prim"])[:3]])
            positions.append(p["positions"])
            normals.append(p["normals"])
            colours.append(np.column_stack([np.outer(shades[k], rgb), np.ones(len(shades[k]))]))
            triangles.append(p["triangles"] + base)
            base += len(p["positions"])
        result.append(_primitive(0, np.concatenate(positions), np.concatenate(normals), np.concatenate(colours),
                                 np.concatenate(triangles)))
    for k in clear:
        p = prims[k]
        # The scripts pick colours as seen on screen; glTF's factors are linear.
        material = json.loads(json.dumps(materials[p["prim"]["material"]]))
        rgba = factor(p["prim"])
        material.setdefault("pbrMetallicRoughness", {})["baseColorFactor"] = [_linear(c) for c in rgba[:3]] + [rgba[3]]
        out_materials.append(material)
        colours = np.column_stack([np.outer(shades[k], np.ones(3)), np.ones(len(shades[k]))])
        result.append(_primitive(len(out_materials) - 1, p["positions"], p["normals"], colours, p["triangles"]))
    doc["materials"] = out_materials
    doc["meshes"][0]["primitives"] = [p["prim"] for p in result]
    del doc["meshes"][1:]
    return result


def _primitive(material, positions, normals, colours, triangles):
    # Colours in sixteen bits: dark colours in linear space would band in eight.
    shorts = np.round(np.clip(colours, 0.0, 1.0) * 65535).astype(np.uint16)
    attrs = {"POSITION": (positions.astype(np.float32), {"type": "VEC3", "componentType": 5126}),
             "NORMAL": (normals.astype(np.float32), {"type": "VEC3", "componentType": 5126}),
             "COLOR_0": (shorts, {"type": "VEC4", "componentType": 5123, "normalized": True})}
    return {"prim": {"material": material}, "attrs": attrs, "triangles": triangles, "positions": positions}


def canonicalise(path, occlusion=True, ground=True, reach=1.0):
    data = open(path, "rb").read()
    json_length = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + json_length])
    blob = data[20 + json_length + 8:]
    out = bytearray()
    views, accessors = [], []

    def add(array, accessor_type, component, target, bounds=False):
        while len(out) % 4:
            out.append(0)
        raw = np.ascontiguousarray(array).tobytes()
        views.append({"buffer": 0, "byteLength": len(raw), "byteOffset": len(out), "target": target})
        out.extend(raw)
        entry = {"bufferView": len(views) - 1, "componentType": component, "count": int(array.shape[0]),
                 "type": accessor_type}
        if bounds:
            entry["max"] = [float(v) for v in array.max(axis=0)]
            entry["min"] = [float(v) for v in array.min(axis=0)]
        accessors.append(entry)
        return len(accessors) - 1

    prims = []
    for mesh in doc["meshes"]:
        for prim in mesh["primitives"]:
            attrs = {name: _read(doc, blob, i) for name, i in prim["attributes"].items()}
            triangles = _read(doc, blob, prim["indices"])[0].reshape(-1, 3).astype(np.int64)
            positions = attrs["POSITION"][0]
            normals = _normals(positions, triangles)
            attrs["NORMAL"] = (normals, {"type": "VEC3", "componentType": 5126})
            attrs.pop("COLOR_0", None)
            prims.append({"prim": prim, "attrs": attrs, "triangles": triangles, "positions": positions, "normals": normals})
    shades = _occlusion(prims, ground, reach) if occlusion else [np.ones(len(p["positions"])) for p in prims]
    for p in _merged(doc, prims, shades):
        if True:
            prim, attrs, triangles, positions = p["prim"], p["attrs"], p["triangles"], p["positions"]
            names = sorted(attrs, key=lambda n: (n != "POSITION", n))
            keys = [tuple(b for n in names for b in attrs[n][0][v].tobytes()) for v in range(len(positions))]
            order = sorted(range(len(positions)), key=lambda v: keys[v])
            merged, remap = [], {}
            for v in order:
                if not merged or keys[merged[-1]] != keys[v]:
                    merged.append(v)
                remap[v] = len(merged) - 1
            # The exporter's triangle order changes too: each triangle starts at its lowest
            # corner (keeping its winding) and the list is sorted.
            corners = []
            for t in triangles:
                a, b, c = (remap[int(v)] for v in t)
                while a > min(a, b, c):
                    a, b, c = b, c, a
                corners.append((a, b, c))
            index = np.array([v for t in sorted(corners) for v in t], dtype=np.uint32)
            new_attrs = {}
            for name in sorted(attrs):
                values, accessor = attrs[name]
                new_attrs[name] = add(values[merged], accessor["type"], accessor["componentType"], 34962,
                                      bounds=name == "POSITION")
                if accessor.get("normalized"):
                    accessors[-1]["normalized"] = True
            small = len(merged) < 65536
            prim["attributes"] = new_attrs
            prim["indices"] = add(index.astype(np.uint16 if small else np.uint32), "SCALAR", 5123 if small else 5125, 34963)
    doc["accessors"], doc["bufferViews"] = accessors, views
    while len(out) % 4:
        out.append(0)
    doc["buffers"] = [{"byteLength": len(out)}]
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    glb = struct.pack("<III", 0x46546C67, 2, 12 + 8 + len(text) + 8 + len(out))
    glb += struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(out), 0x004E4942) + bytes(out)
    open(path, "wb").write(glb)
