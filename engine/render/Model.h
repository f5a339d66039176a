#pragma once

#include "engine/core/Math.h"
#include "engine/render/Frustum.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace hari {

/// One corner of a model's triangle, in the engine's space.
struct ModelVertex {
    math::Vec3 position{0.0f};
    math::Vec3 normal{0.0f, 1.0f, 0.0f};
    math::Vec2 uv{0.0f};
    math::Color color{1.0f};
    /// The joints of its skin that move it (as numbers, indices into ModelSkin::joints), and how
    /// much each does; the weights add up to 1 on a skinned primitive and are 0 elsewhere.
    math::Vec4 joints{0.0f};
    math::Vec4 weights{0.0f};
    /// Along the surface where its normal map's U grows, and in w the side (1 or -1) the map's
    /// V axis lies on: cross(normal, tangent) * w. Zero where no normal map is drawn.
    math::Vec4 tangent{0.0f};
};

/// A colour map the model carries (decoded from its file, an embedded one or one beside it),
/// as rows of RGBA bytes from the top.
struct ModelImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    /// Identifies the pixels for the renderer's caches, unique in the process.
    std::uint64_t id = 0;
    /// Its bytes are measures (a normal or occlusion map), not colours painted for the screen.
    bool linear = false;
};

/// How a colour map repeats past its edges.
enum class TextureWrap { Repeat, MirroredRepeat, ClampToEdge };

/// How a colour map is sampled: its wrap across and down, and whether magnified texels stay
/// square (pixel art) rather than blurring. Minifying follows the quality preset.
struct TextureSampling {
    TextureWrap wrapU = TextureWrap::Repeat;
    TextureWrap wrapV = TextureWrap::Repeat;
    bool nearest = false;

    auto operator<=>(const TextureSampling&) const = default;
};

/// Triangles with one material, and the offsets its morph targets move them by.
struct ModelPrimitive {
    std::vector<ModelVertex> vertices;
    /// Corners of each triangle, three at a time, wound outwards as the built-in meshes are.
    std::vector<std::uint32_t> indices;
    /// Index into Model::materials; -1 for the default material.
    int material = -1;
    /// Per morph target, the offset of each vertex's position (empty when none).
    std::vector<std::vector<math::Vec3>> morphPositions;
    /// Identifies the geometry for the renderer's caches, unique in the process.
    std::uint64_t id = 0;
    /// Holds the vertices wherever the morph targets move them; unbounded unless set.
    BoundingSphere bounds;
    /// On a skinned primitive, per joint of its skin, a sphere in the joint's space around the
    /// vertices it moves (radius below 0 for a joint that moves none), so the bounds can follow
    /// the pose.
    std::vector<BoundingSphere> jointBounds;
};

/// The joints that deform a skinned mesh, and where each sat when the mesh was bound to it.
struct ModelSkin {
    std::string name;
    /// Index into Model::nodes of each joint.
    std::vector<int> joints;
    /// Per joint, the model's space at rest to the joint's space.
    std::vector<glm::mat4> inverseBind;
};

/// The base colour of a model's surface and its colour map.
struct ModelMaterial {
    std::string name;
    /// Linear, as glTF gives it; vertex colours and the colour map multiply it.
    math::Color baseColor{1.0f};
    /// Linear light it gives off, its strength applied.
    math::Vec3 emission{0.0f};
    /// Shown at its own colour whatever light falls on it.
    bool unlit = false;
    /// Both faces of its triangles are drawn.
    bool doubleSided = false;
    /// Index into Model::images of its colour map; -1 for none. Its texture-coordinate set and
    /// transform are already applied to the vertices of the primitives that use it.
    int image = -1;
    TextureSampling sampling;
    /// Indices into Model::images of its tangent-space normal map, its occlusion map (red
    /// channel) and its emission map; -1 for none. They read the colour map's coordinates and
    /// are sampled as it is (or as the first of them is, where it has none).
    int normalMap = -1;
    int occlusionMap = -1;
    int emissionMap = -1;
    /// How far the normal map tilts the surface, and how much of the ambient light its
    /// occlusion map takes away (0 none, 1 all it says).
    float normalScale = 1.0f;
    float occlusionStrength = 1.0f;
    /// Fragments whose alpha falls below this are not drawn, in shadows neither (alpha mode
    /// MASK); 0 keeps all.
    float alphaCutoff = 0.0f;
    /// See-through, blended over what lies behind (alpha mode BLEND).
    bool blended = false;
};

/// A light a node carries, shining along the node's forward axis.
struct ModelLight {
    enum class Kind { Directional, Point, Spot };
    Kind kind = Kind::Point;
    /// Linear colour.
    math::Vec3 color{1.0f};
    float intensity = 1.0f;
    /// Reach of point and spot lights.
    float range = 10.0f;
};

/// A node of the model's hierarchy, with its local transform and what it draws.
struct ModelNode {
    std::string name;
    /// Index of the parent node; -1 for a root.
    int parent = -1;
    math::Vec3 translation{0.0f};
    math::Quat rotation = glm::identity<math::Quat>();
    math::Vec3 scale{1.0f};
    /// Index into Model::primitives of each primitive it draws.
    std::vector<int> primitives;
    /// Starts switched off (the file's extras say "hidden": true), as an item worn only when
    /// chosen does.
    bool hidden = false;
    /// Index of the node whose object shows and hides this one too (the extras' "shownWith"
    /// names it), so one piece of clothing can sit on several moving parts; -1 for none.
    int shownWith = -1;
    /// Index into Model::lights of the light it carries; -1 for none.
    int light = -1;
    /// Index into Model::skins of the skin its primitives follow; -1 when they move with it.
    int skin = -1;
};

/// A node animation: per channel, keyframes of one transform property of one node.
struct ModelAnimation {
    enum class Property { Translation, Rotation, Scale, Weight };
    struct Channel {
        int node = 0;
        Property property = Property::Translation;
        /// The morph target a weight channel keys (its values' x).
        int shape = 0;
        std::vector<float> times;
        /// Vectors as (x, y, z, 0) and rotations as (x, y, z, w), one per time.
        std::vector<math::Vec4> values;
        /// Holds each value until the next time instead of blending towards it.
        bool step = false;
    };
    std::string name;
    /// The time of its last keyframe, in seconds.
    float length = 0.0f;
    /// Starts again at its end; false where the file's extras say "loop": false.
    bool loop = true;
    std::vector<Channel> channels;
};

/// Most joints a skin may have: the mesh shader holds each joint's matrix.
inline constexpr std::size_t maxSkinJoints = 128;

/// A model read from a glTF file, converted to the engine's left-handed space: its nodes in
/// parents-first order, its geometry, materials and node animations.
struct Model {
    std::string file;
    std::vector<ModelNode> nodes;
    std::vector<ModelPrimitive> primitives;
    std::vector<ModelMaterial> materials;
    std::vector<ModelImage> images;
    std::vector<ModelLight> lights;
    std::vector<ModelSkin> skins;
    std::vector<ModelAnimation> animations;

    /// Triangles in all primitives.
    std::size_t triangleCount() const;
};

} // namespace hari
