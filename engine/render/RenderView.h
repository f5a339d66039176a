#pragma once

#include "engine/core/Math.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderSettings.h"

#include <glm/mat4x4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace hari {

/// One mesh to draw, resolved from a MeshRenderer and its object.
struct DrawItem {
    /// Which built-in mesh.
    PrimitiveShape shape = PrimitiveShape::Box;
    /// Mesh space to world space.
    glm::mat4 model{1.0f};
    /// Base colour of the material; alpha below 1 draws it see-through.
    math::Color color{1.0f};
    /// Light the surface gives off, added after lighting.
    math::Vec3 emission{0.0f};
    /// Per-axis factor the object's blend shapes squash the mesh by, before `model`.
    math::Vec3 shapeScale{1.0f};
    /// The colour map's file (in assets/textures); empty for none. `color` tints its texels.
    std::string texture;
    /// A model's own colour map, drawn in place of `texture`; kept alive by RenderView::models.
    const ModelImage* image = nullptr;
    /// How `image` is sampled.
    TextureSampling sampling;
    /// Shown at its colour whatever the light (a model's unlit material).
    bool unlit = false;
    /// Its back faces are drawn too.
    bool doubleSided = false;
    /// A model's normal, occlusion and emission maps, read at the colour map's coordinates;
    /// null for none. Kept alive by RenderView::models.
    const ModelImage* normalMap = nullptr;
    const ModelImage* occlusionMap = nullptr;
    const ModelImage* emissionMap = nullptr;
    /// How far `normalMap` tilts the surface, and how much of the ambient light `occlusionMap`
    /// takes away.
    float normalScale = 1.0f;
    float occlusionStrength = 1.0f;
    /// Fragments whose alpha falls below this are not drawn, in shadows neither; 0 keeps all.
    float alphaCutoff = 0.0f;
    /// Blended over what lies behind even where `color` is opaque (its colour map's alpha
    /// may not be).
    bool blended = false;
    /// Repeats of the colour map per world unit along the surface (built-in meshes).
    math::Vec2 tiling{1.0f};
    /// A model's geometry to draw in place of `shape`, kept alive by RenderView::models.
    const ModelPrimitive* primitive = nullptr;
    /// Per joint of a skinned primitive's skin, mesh space to world space in the current pose
    /// (`model` is then the identity); null for an item that moves as one piece.
    std::shared_ptr<const std::vector<glm::mat4>> joints;
    /// Weights (0 … 1) of the primitive's morph targets; empty when none moves it.
    std::vector<float> morphWeights;
    /// Holds the item in world space, so the renderer can leave out what a view cannot see;
    /// unbounded unless set.
    BoundingSphere bounds;
    /// Whether it darkens what lies behind it from a light.
    bool castsShadows = true;

    /// Drawn after the opaque items, blended over them.
    bool seeThrough() const { return blended || color.w < 1.0f; }
    /// Has a map beyond its colour map.
    bool surfaceMapped() const { return normalMap || occlusionMap || emissionMap; }
};

/// One light in world space.
struct LightItem {
    /// Directional, point or spot.
    LightKind kind = LightKind::Directional;
    /// Where point and spot lights sit.
    math::Vec3 position{0.0f};
    /// The way the light shines (directional and spot lights).
    math::Vec3 direction{0.0f, 0.0f, 1.0f};
    /// Colour as authored (the screen's colour space).
    math::Vec3 color{1.0f};
    /// Brightness factor of the colour.
    float intensity = 1.0f;
    /// Reach of point and spot lights.
    float range = 10.0f;
    /// Darkness of the shadows it casts, 0 (none) to 1.
    float shadowStrength = 1.0f;
    /// A spot light asks for a shadow map of its own.
    bool shadows = false;
};

/// A trail ribbon as a triangle strip: two vertices per point, oldest first.
struct TrailStrip {
    /// World positions, left and right of each point.
    std::vector<math::Vec3> vertices;
    /// Opacity of each vertex pair's point, parallel to every second vertex.
    std::vector<float> alpha;
};

/// One emitter's live particles, drawn in one instanced call as billboards facing the camera.
struct ParticleBatch {
    /// Floats per particle in `instances`.
    static constexpr std::size_t stride = 8;
    /// Per particle: world position and width, then colour with opacity as authored; back to
    /// front when they are blended by opacity.
    std::vector<float> instances;
    /// The colour map's file (in assets/textures); empty for a soft round dot.
    std::string texture;
    /// Adds light to what is behind, rather than covering it by opacity.
    bool additive = true;

    /// Particles in the batch.
    std::size_t count() const { return instances.size() / stride; }
};

/// Everything one frame of the 3D scene draws, in world space, with no GPU object in it.
/// Colours are as authored, in the screen's colour space; the renderer lights in linear space.
struct RenderView {
    /// False when no main camera is active: only the background and the interface show.
    bool hasCamera = false;
    /// World space to the main camera's space.
    glm::mat4 view{1.0f};
    /// The main camera's perspective, from its field of view and clip distances.
    glm::mat4 projection{1.0f};
    /// The main camera's vertical field of view in degrees, width over height, and clip
    /// distances, which shadows are fitted to.
    float fieldOfView = 60.0f;
    /// See fieldOfView.
    float aspect = 1.0f;
    /// See fieldOfView.
    float nearClip = 0.3f;
    /// See fieldOfView.
    float farClip = 1000.0f;
    /// Where the main camera is, which fog and trails measure from.
    math::Vec3 cameraPosition{0.0f};
    /// Opaque items first, then see-through ones from the farthest to the nearest.
    std::vector<DrawItem> items;
    /// The enabled lights, the main directional light first (see mainLight), then the
    /// others in scene order.
    std::vector<LightItem> lights;
    /// True when lights[0] is the main directional light, the one that casts shadows: the
    /// brightest enabled directional light.
    bool mainLight = false;
    /// The scene's ambient light, as it comes from the sky above.
    math::Vec3 ambient{0.2f};
    /// The ambient light coming from the ground below.
    math::Vec3 ambientGround{0.1f};
    /// The scene's fog.
    RenderSettings::Fog fog;
    /// The sky gradient; without a sky both are the background colour.
    math::Vec3 skyTop{0.1f};
    /// See skyTop.
    math::Vec3 skyHorizon{0.1f};
    /// The ribbons of the enabled trails.
    std::vector<TrailStrip> trails;
    /// The live particles of the enabled emitters, one batch per emitter.
    std::vector<ParticleBatch> particles;
    /// The models whose primitives the items point into.
    std::vector<std::shared_ptr<const Model>> models;
};

} // namespace hari
