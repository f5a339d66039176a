/*
 * Checks which lights are given a shadow map and whether the map's projection fits the light's
 * cone. Both tests call chooseSpotShadows() on hand-made lights, with no world or graphics device.
 * The first looks only at the chosen indices, the second projects points through the matrix that
 * came back.
 */
#include "engine/render/SpotShadows.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hari::test {
namespace {

// A light shining straight down with a range of 8; fields not set here keep their LightItem
// defaults.
LightItem spot(const math::Vec3& position, bool shadows = true) {
    LightItem l;
    l.kind = LightKind::Spot;
    l.position = position;
    l.direction = {0, -1, 0};
    l.range = 8.0f;
    l.shadows = shadows;
    return l;
}

// Dividing by w gives map coordinates, where x and y from -1 to 1 lie on the map.
math::Vec3 onMap(const SpotShadow& s, const math::Vec3& p) {
    const glm::vec4 clip = s.viewProjection * glm::vec4(p, 1.0f);
    return math::Vec3(clip) / clip.w;
}

TEST(SpotShadows, OnlyShadowingSpotLightsShadedPerPixelGetAMapUpToTheLimit) {
    LightItem sun;
    LightItem point = spot({0, 3, 0});
    point.kind = LightKind::Point;
    LightItem faint = spot({5, 3, 0});
    faint.shadowStrength = 0.0f;
    const std::vector<LightItem> lights{
        sun, spot({0, 4, 0}, false), point, faint, spot({1, 4, 0}), spot({2, 4, 0}), spot({3, 4, 0})};
    struct Case {
        int pixelLights, most;
        std::vector<int> chosen;
    };
    // Indices count the whole list, so the three usable lights are 4, 5 and 6. With 5 pixel lights
    // only indices 0 to 4 qualify, which leaves light 4; with 4 none is left.
    for (const Case& c : {Case{8, 4, {4, 5, 6}}, Case{8, 2, {4, 5}}, Case{5, 4, {4}}, Case{4, 4, {}}, Case{8, 0, {}}}) {
        std::vector<int> chosen;
        for (const SpotShadow& s : chooseSpotShadows(lights, c.pixelLights, c.most, 512))
            chosen.push_back(s.light);
        EXPECT_EQ(chosen, c.chosen) << c.pixelLights << " pixel lights, at most " << c.most;
    }
}

TEST(SpotShadows, TheMapCoversTheWholeConeAndNearerCastersLieInFront) {
    const std::vector<SpotShadow> shadows = chooseSpotShadows({spot({0, 4, 0})}, 1, 1, 512);
    ASSERT_EQ(shadows.size(), 1u);
    const SpotShadow& s = shadows[0];
    EXPECT_NEAR(onMap(s, {0, 0, 0}).x, 0.0f, 1e-5f) << "the axis hits the middle";
    EXPECT_NEAR(onMap(s, {0, 0, 0}).y, 0.0f, 1e-5f);
    // The rim of the cone, where its light fades out, still falls inside the map.
    const float rim = 4.0f * std::tan(std::acos(spotConeCos));
    // The last point lies on the diagonal, at 0.7 times the square root of 2, or 0.99 of the rim.
    for (const math::Vec3& p :
         {math::Vec3(rim, 0, 0), math::Vec3(0, 0, -rim), math::Vec3(-rim * 0.7f, 0, rim * 0.7f)}) {
        const math::Vec3 m = onMap(s, p);
        EXPECT_LE(std::abs(m.x), 1.0f);
        EXPECT_LE(std::abs(m.y), 1.0f);
        EXPECT_GT(std::hypot(m.x, m.y), 0.9f) << "the map is not much wider than the cone";
    }
    EXPECT_LT(onMap(s, {0, 2, 0}).z, onMap(s, {0, 0, 0}).z) << "a caster above the floor is nearer the light";
    // One texel's slope times 512 texels is the map's width at distance 1, twice the tangent of a
    // half angle 0.0262 radians wider than the cone's.
    EXPECT_NEAR(s.texelSlope * 512.0f, 2.0f * std::tan(std::acos(spotConeCos) + 0.0262f), 1e-3f);
}

} // namespace
} // namespace hari::test
