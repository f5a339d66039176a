#pragma once

#include "engine/core/Math.h"

#include <glm/mat4x4.hpp>

#include <optional>

namespace hari {

class Camera;

/// World space to the camera's space, as its object stands now.
glm::mat4 cameraView(const Camera& camera);
/// The camera's perspective for a screen `aspect` (width over height) wide, with its field of
/// view and clip distances held to the ranges the renderer draws with.
glm::mat4 cameraProjection(const Camera& camera, float aspect);

/// Where a world point shows on a screen of `width` × `height` pixels: pixels from the
/// top-left corner. Nothing for a point behind the camera or on its plane; a point in front
/// but outside the view lies outside the screen.
std::optional<math::Vec2> worldToScreen(const Camera& camera, math::Vec3 point, int width, int height);

} // namespace hari
