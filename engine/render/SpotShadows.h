#pragma once

#include "engine/render/RenderView.h"

#include <glm/mat4x4.hpp>

#include <vector>

namespace hari {

/// Cosine of the angle from a spot light's axis at which its cone has faded out (the mesh
/// shader's spot fall-off ends there).
inline constexpr float spotConeCos = 0.8f;

/// One spot light's shadow map: the light it belongs to and its view of the scene.
struct SpotShadow {
    /// Index of the light among the lights in shading order.
    int light = 0;
    /// World space to the light's clip space, a perspective covering its whole cone.
    glm::mat4 viewProjection{1.0f};
    /// Width of one map texel per world unit of distance from the light.
    float texelSlope = 0.0f;
};

/// The spot lights of `lights` (in shading order) that cast shadows: those among the first
/// `pixelLights` that ask for them, at most `most`, each seen through a `mapSize`-texel map.
std::vector<SpotShadow> chooseSpotShadows(const std::vector<LightItem>& lights, int pixelLights, int most, int mapSize);

} // namespace hari
