"""Shared modelling helpers for the prop and room scripts of this folder.

Every script builds its models from boxes, cylinders, cones and spheres in the game's own space
(x to the right, y up, z forward, metres) and hands each finished model to `export`, which
bakes ambient occlusion into the vertex colours, checks the model against its triangle budget
and writes assets/models/<Name>.glb. Run the scripts through scripts/make-art.sh, which starts
Blender headless; the same scripts give the same bytes.
"""

import json
import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glb_canonical  # noqa: E402

MODELS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets", "models")
# Each model's budget kind and the kinds' limits; `hari validate` holds every model to them.
BUDGETS = os.path.join(MODELS, "budgets.json")

# The game's axes in Blender's: the exporter turns Blender's z-up space into glTF's y-up one,
# and the game's reader mirrors x, so a point (x, y, z) of the game sits at (-x, -z, y) here.
TO_BLENDER = Matrix(((-1, 0, 0, 0), (0, 0, -1, 0), (0, 1, 0, 0), (0, 0, 0, 1)))


def reset():
    """Empties the file so each model starts from nothing (no default cube, camera or light)."""
    bpy.ops.wm.read_factory_settings(use_empty=True)


_materials = {}


def material(name, color, alpha=1.0):
    """A material of one base colour, as seen on screen (the game treats the factor as such)."""
    key = (name, tuple(color), alpha)
    if key in _materials and _materials[key].name in bpy.data.materials:
        return _materials[key]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (color[0], color[1], color[2], 1.0)
    bsdf.inputs["Roughness"].default_value = 0.8
    if alpha < 1.0:
        bsdf.inputs["Alpha"].default_value = alpha
        m.blend_method = "BLEND"
    _materials[key] = m
    return m


def _rotation(rotation):
    """The game's Euler angles in degrees (z, then x, then y, as its transforms apply them)."""
    rx, ry, rz = (math.radians(a) for a in rotation)
    return Matrix.Rotation(ry, 4, "Y") @ Matrix.Rotation(rx, 4, "X") @ Matrix.Rotation(rz, 4, "Z")


class Model:
    """One model being built: a single mesh with a slot per material, in the game's space."""

    def __init__(self, name):
        self.name = name
        self.bm = bmesh.new()
        self.slots = []
        self.smooth_faces = set()

    def _slot(self, mat):
        if mat not in self.slots:
            self.slots.append(mat)
        return self.slots.index(mat)

    def _place(self, geom, mat, at, rotation, scale, smooth):
        verts = [g for g in geom if isinstance(g, bmesh.types.BMVert)]
        local = Matrix.Translation(Vector(at)) @ _rotation(rotation) @ Matrix.Diagonal(Vector(scale).to_4d())
        bmesh.ops.transform(self.bm, matrix=TO_BLENDER @ local, verts=verts)
        # In the order of their corners, never a set's: the order of faces is the order of the
        # file's triangles, and the same script must give the same bytes.
        faces = list(dict.fromkeys(f for v in verts for f in v.link_faces))
        # The mapping into Blender's axes is a mirror, which turns every face inside out.
        bmesh.ops.reverse_faces(self.bm, faces=faces)
        slot = self._slot(mat)
        for f in faces:
            f.material_index = slot
            f.smooth = smooth
        return faces

    def box(self, mat, size, at, rotation=(0, 0, 0)):
        """A box of `size` (x, y, z) centred at `at`."""
        r = bmesh.ops.create_cube(self.bm, size=1.0)
        return self._place(r["verts"], mat, at, rotation, size, False)

    def slab(self, mat, size, bottom, rotation=(0, 0, 0)):
        """A box standing on `bottom` (the centre of its lowest face)."""
        x, y, z = bottom
        return self.box(mat, size, (x, y + size[1] / 2, z), rotation)

    def cylinder(self, mat, radius, height, bottom, segments=16, rotation=(0, 0, 0), top_radius=None):
        """An upright cylinder (or a cone or frustum with `top_radius`) standing on `bottom`;
        `rotation` turns it about its base."""
        top = radius if top_radius is None else top_radius
        r = bmesh.ops.create_cone(self.bm, cap_ends=True, cap_tris=False, segments=segments,
                                  radius1=radius, radius2=top, depth=1.0)
        # Created along z about its middle; stood on its base and turned to run up the game's y.
        verts = r["verts"]
        bmesh.ops.transform(self.bm, matrix=Matrix.Rotation(math.radians(-90), 4, "X") @ Matrix.Translation((0, 0, 0.5)),
                            verts=verts)
        faces = self._place(verts, mat, bottom, rotation, (1, height, 1), True)
        return faces

    def sphere(self, mat, radius, at, segments=12, rings=8, scale=(1, 1, 1)):
        """A UV sphere, squashed or stretched by `scale`."""
        r = bmesh.ops.create_uvsphere(self.bm, u_segments=segments, v_segments=rings, radius=1.0)
        return self._place(r["verts"], mat, at, (0, 0, 0), tuple(radius * s for s in scale), True)

    def frame(self, mat, width, height, depth, bar, at, rotation=(0, 0, 0)):
        """A rectangular frame of four bars around an opening, upright in the xy plane."""
        x, y, z = at
        r = _rotation(rotation)

        def part(dx, dy, sx, sy):
            offset = r @ Vector((dx, dy, 0, 1))
            self.box(mat, (sx, sy, depth), (x + offset.x, y + offset.y, z + offset.z), rotation)

        part(0, (height - bar) / 2, width, bar)
        part(0, -(height - bar) / 2, width, bar)
        part(-(width - bar) / 2, 0, bar, height - 2 * bar)
        part((width - bar) / 2, 0, bar, height - 2 * bar)

    def triangles(self):
        return sum(len(f.verts) - 2 for f in self.bm.faces)


def _limits(kind):
    """The limits of a budget kind; fails the run when budgets.json has none for it."""
    with open(BUDGETS) as f:
        kinds = json.load(f)["kinds"]
    if kind not in kinds:
        sys.exit(f"budget kind '{kind}' is not in budgets.json")
    return kinds[kind]


def _record_budget(file, kind):
    """Lists the model under its kind in budgets.json."""
    with open(BUDGETS) as f:
        table = json.load(f)
    if table["models"].get(file) != kind:
        table["models"][file] = kind
        kinds = ",\n".join(f'    "{k}": {json.dumps(v)}' for k, v in sorted(table["kinds"].items()))
        models = ",\n".join(f'    "{m}": "{k}"' for m, k in sorted(table["models"].items()))
        with open(BUDGETS, "w") as f:
            f.write('{\n  "kinds": {\n' + kinds + '\n  },\n  "models": {\n' + models + '\n  }\n}\n')


def export(model, ground=True, kind="prop", occlusion=True):
    """Writes the model to assets/models/<name>.glb with its occlusion baked (against a floor
    under it when `ground`); fails the run when it is over the triangle budget of its kind."""
    triangles = model.triangles()
    budget = _limits(kind)["triangles"]
    if triangles > budget:
        sys.exit(f"{model.name}: {triangles} triangles, over the {kind} budget of {budget}")
    _record_budget(model.name + ".glb", kind)
    mesh = bpy.data.meshes.new(model.name)
    model.bm.to_mesh(mesh)
    model.bm.free()
    for mat in model.slots:
        mesh.materials.append(mat)
    mesh.use_auto_smooth = True
    mesh.auto_smooth_angle = math.radians(40)
    # The node is named apart from the scene object that carries the model, so names stay unique.
    obj = bpy.data.objects.new(model.name + "Mesh", mesh)
    bpy.context.scene.collection.objects.link(obj)
    for o in bpy.context.scene.objects:
        o.select_set(o == obj)
    path = os.path.join(MODELS, model.name + ".glb")
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", use_selection=True, export_yup=True, export_apply=True,
        export_texcoords=False, export_normals=True, export_colors=False, export_materials="EXPORT",
        export_extras=False, export_cameras=False, export_lights=False, export_animations=False,
        export_skins=False, export_morph=False)
    glb_canonical.canonicalise(path, occlusion=occlusion, ground=ground)
    print(f"{model.name}.glb: {triangles} triangles")
    bpy.data.objects.remove(obj)
    bpy.data.meshes.remove(mesh)


def build(makers):
    """Makes each model of a script in turn, each from an empty file."""
    for make in makers:
        reset()
        _materials.clear()
        make()
