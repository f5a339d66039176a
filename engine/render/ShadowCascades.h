#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderView.h"

#include <glm/mat4x4.hpp>

#include <vector>

namespace hari {

/// One slice of the camera's view that a square of the shadow map covers.
struct ShadowCascade {
    /// World space to the light's clip space for this slice.
    glm::mat4 viewProjection{1.0f};
    /// Distance from the camera along its view where the slice ends.
    float splitFar = 0.0f;
    /// Width of one shadow-map texel in world units.
    float texelSize = 0.0f;
};

/// Splits the camera's view of `view` from its near clip up to `distance` (or its far clip, if
/// nearer) into `count` slices, nearer ones shorter, and fits each with a light-space box of a
/// `mapSize`-texel square seen along `lightDirection`. The boxes are spheres' bounds snapped to
/// whole texels, so shadows keep still while the camera turns and moves; casters up to
/// `reach` behind a slice are kept.
std::vector<ShadowCascade> fitShadowCascades(const RenderView& view, const math::Vec3& lightDirection, int count,
                                             float distance, int mapSize, float reach = 40.0f);

} // namespace hari
