/*
 * Builds left-handed view and perspective matrices from a camera and its object's pose, then
 * chains them to turn a world point into pixels.
 */
#include "engine/render/CameraProjection.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace hari {

glm::mat4 cameraView(const Camera& camera) {
    const GameObject& eye = camera.gameObject();
    const math::Vec3 from = eye.position();
    return glm::lookAtLH(from, from + eye.forward(), eye.up());
}

glm::mat4 cameraProjection(const Camera& camera, float aspect) {
    // A near distance of zero or less has no valid perspective, and a far one equal to it would
    // divide by zero. With near 0.3 and far 0.1, far becomes 0.6.
    const float nearClip = std::max(camera.nearClip, 0.001f);
    const float farClip = std::max(camera.farClip, nearClip * 2.0f);
    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect, nearClip, farClip);
}

std::optional<math::Vec2> worldToScreen(const Camera& camera, math::Vec3 point, int width, int height) {
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const math::Vec4 clip = cameraProjection(camera, aspect) * cameraView(camera) * math::Vec4(point, 1.0f);
    // In a left-handed view w is the depth in front of the eye.
    if (clip.w <= 1e-4f)
        return std::nullopt;
    const float x = clip.x / clip.w, y = clip.y / clip.w;
    // Clip y points up and pixel y down, hence the minus: on 800 × 600, (0, 0) lands at (400, 300)
    // and y = 1 at row 0.
    return math::Vec2((x * 0.5f + 0.5f) * static_cast<float>(width), (0.5f - y * 0.5f) * static_cast<float>(height));
}

} // namespace hari
