/*
 * Divides the camera's depth range into slices and gives each an orthographic view from the light.
 * For each slice, the corners of the camera's view are found in world space, enclosed in a sphere,
 * and the sphere is boxed in light space. Slices run from near to far, each starting where the one
 * before ended, so no depth between them is left uncovered.
 */
#include "engine/render/ShadowCascades.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace hari {

namespace {

// Share of the split distances taken from a logarithmic rather than an even spacing.
constexpr float logShare = 0.75f;

float splitAt(float nearClip, float farEnd, int i, int count) {
    const float t = static_cast<float>(i) / static_cast<float>(count);
    const float logarithmic = nearClip * std::pow(farEnd / nearClip, t);
    const float even = nearClip + (farEnd - nearClip) * t;
    return logShare * logarithmic + (1.0f - logShare) * even;
}

/// The eight corners in world space of the camera's view between depths `from` and `to`.
std::array<math::Vec3, 8> sliceCorners(const RenderView& view, float from, float to) {
    const glm::mat4 toWorld = glm::inverse(view.view);
    const float tanHalf = std::tan(glm::radians(view.fieldOfView) * 0.5f);
    std::array<math::Vec3, 8> corners{};
    int k = 0;
    // The view looks along +Z, so depth d is used as z unchanged. With a 90° field of view and
    // aspect 2, the half height at depth 10 is 10 and the half width 20.
    for (const float d : {from, to})
        for (const float sx : {-1.0f, 1.0f})
            for (const float sy : {-1.0f, 1.0f})
                corners[static_cast<std::size_t>(k++)] =
                    math::Vec3(toWorld * glm::vec4(sx * d * tanHalf * view.aspect, sy * d * tanHalf, d, 1.0f));
    return corners;
}

ShadowCascade fitSlice(const std::array<math::Vec3, 8>& corners, const math::Vec3& direction, int mapSize,
                       float reach) {
    math::Vec3 centre(0.0f);
    for (const math::Vec3& c : corners)
        centre += c / 8.0f;
    float radius = 0.0f;
    for (const math::Vec3& c : corners)
        radius = std::max(radius, glm::distance(c, centre));
    // A radius rounded up to a sixteenth keeps the texel size, and so the snapping grid, still.
    radius = std::ceil(radius * 16.0f) / 16.0f;
    // lookAt needs an up vector that isn't parallel to the light, so a nearly vertical light uses
    // Z.
    const math::Vec3 up = std::abs(direction.y) > 0.99f ? math::Vec3(0, 0, 1) : math::Vec3(0, 1, 0);
    // Backing off by radius + reach leaves room for casters in front of the sphere. With radius 10
    // and reach 40, the sphere spans depths 40 to 60 and the far plane is at 60.
    const math::Vec3 eye = centre - direction * (radius + reach);
    const glm::mat4 lightView = glm::lookAtLH(eye, centre, up);
    glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + reach);
    // Clip space is 2 wide, so a texel measures 1 / half. Rounding where the world origin lands
    // moves the grid in whole texels: at 1024 texels, 0.3 becomes 154 / 512.
    const float half = static_cast<float>(mapSize) * 0.5f;
    const glm::vec4 origin = projection * lightView * glm::vec4(0, 0, 0, 1);
    const glm::vec2 snapped = glm::round(glm::vec2(origin) * half) / half;
    projection[3][0] += snapped.x - origin.x;
    projection[3][1] += snapped.y - origin.y;
    return {projection * lightView, 0.0f, 2.0f * radius / static_cast<float>(mapSize)};
}

} // namespace

std::vector<ShadowCascade> fitShadowCascades(const RenderView& view, const math::Vec3& lightDirection, int count,
                                             float distance, int mapSize, float reach) {
    std::vector<ShadowCascade> cascades;
    const float nearClip = std::max(view.nearClip, 0.01f);
    const float farEnd = std::min(distance, view.farClip);
    // Written as a negation so that NaN distances also give an empty result.
    if (count < 1 || mapSize < 1 || !(farEnd > nearClip) || glm::length(lightDirection) < 1e-6f)
        return cascades;
    const math::Vec3 direction = glm::normalize(lightDirection);
    float from = nearClip;
    for (int i = 1; i <= count; ++i) {
        const float to = splitAt(nearClip, farEnd, i, count);
        ShadowCascade c = fitSlice(sliceCorners(view, from, to), direction, mapSize, reach);
        c.splitFar = to;
        cascades.push_back(c);
        from = to;
    }
    return cascades;
}

} // namespace hari
