/*
 * Walks the lights in the caller's order, so when more qualify than there are maps the earlier
 * ones win.
 */
#include "engine/render/SpotShadows.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace hari {

namespace {

// A little wider than the cone, so its fading rim stays inside the map.
const float halfAngle = std::acos(spotConeCos) + glm::radians(1.5f);

glm::mat4 spotViewProjection(const LightItem& light) {
    const math::Vec3 forward = glm::normalize(light.direction);
    // Close to straight up or down, world Y runs almost along the view and would leave no sideways
    // axis, so Z takes over.
    const math::Vec3 up = std::abs(forward.y) > 0.99f ? math::Vec3(0.0f, 0.0f, 1.0f) : math::Vec3(0.0f, 1.0f, 0.0f);
    const float reach = std::max(light.range, 0.1f);
    const float nearClip = std::max(reach * 0.01f, 0.05f);
    const glm::mat4 projection = glm::perspectiveLH_NO(2.0f * halfAngle, 1.0f, nearClip, reach);
    return projection * glm::lookAtLH(light.position, light.position + forward, up);
}

} // namespace

std::vector<SpotShadow> chooseSpotShadows(const std::vector<LightItem>& lights, int pixelLights, int most,
                                          int mapSize) {
    std::vector<SpotShadow> chosen;
    const int shaded = std::min(static_cast<int>(lights.size()), pixelLights);
    for (int i = 0; i < shaded && static_cast<int>(chosen.size()) < most; ++i) {
        const LightItem& light = lights[static_cast<std::size_t>(i)];
        if (light.kind != LightKind::Spot || !light.shadows || light.shadowStrength <= 0.0f)
            continue;
        // At distance d the map spans 2·d·tan(halfAngle) units. With halfAngle near 38.4° and 1024
        // texels the slope is about 0.00155, so a texel ten units away is 0.0155 wide.
        chosen.push_back(
            {i, spotViewProjection(light), 2.0f * std::tan(halfAngle) / static_cast<float>(std::max(mapSize, 1))});
    }
    return chosen;
}

} // namespace hari
