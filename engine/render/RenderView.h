#pragma once

#include "engine/core/Math.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <glm/mat4x4.hpp>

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
};

/// One light in world space.
struct LightItem {
    /// Directional, point or spot.
    LightKind kind = LightKind::Directional;
    /// Where point and spot lights sit.
    math::Vec3 position{0.0f};
    /// The way the light shines (directional and spot lights).
    math::Vec3 direction{0.0f, 0.0f, 1.0f};
    /// Colour times intensity.
    math::Vec3 color{1.0f};
    /// Reach of point and spot lights.
    float range = 10.0f;
};

/// A trail ribbon as a triangle strip: two vertices per point, oldest first.
struct TrailStrip {
    /// World positions, left and right of each point.
    std::vector<math::Vec3> vertices;
    /// Opacity of each vertex pair's point, parallel to every second vertex.
    std::vector<float> alpha;
};

/// Everything one frame of the 3D scene draws, in world space, with no GPU object in it.
struct RenderView {
    /// False when no main camera is active: only the background and the interface show.
    bool hasCamera = false;
    /// World space to the main camera's space.
    glm::mat4 view{1.0f};
    /// The main camera's perspective, from its field of view and clip distances.
    glm::mat4 projection{1.0f};
    /// Where the main camera is, which fog and trails measure from.
    math::Vec3 cameraPosition{0.0f};
    /// Opaque items first, then see-through ones from the farthest to the nearest.
    std::vector<DrawItem> items;
    /// The enabled lights, in scene order.
    std::vector<LightItem> lights;
    /// The scene's ambient light.
    math::Vec3 ambient{0.2f};
    /// The scene's fog.
    RenderSettings::Fog fog;
    /// The sky gradient; without a sky both are the background colour.
    math::Vec3 skyTop{0.1f};
    /// See skyTop.
    math::Vec3 skyHorizon{0.1f};
    /// The ribbons of the enabled trails.
    std::vector<TrailStrip> trails;
};

} // namespace hari
