/*
 * Fits shadow map slices to a camera and a light direction and checks them through the matrices
 * they return. The tests cover how the slices divide the distance, when there is nothing to fit,
 * and how the map moves with the camera.
 */
#include "engine/render/ShadowCascades.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace hari::test {
namespace {

RenderView cameraAt(const math::Vec3& eye, const math::Vec3& forward, float farClip = 200.0f) {
    RenderView v;
    v.hasCamera = true;
    v.cameraPosition = eye;
    v.view = glm::lookAtLH(eye, eye + forward, math::Vec3(0, 1, 0));
    v.fieldOfView = 60.0f;
    v.aspect = 16.0f / 9.0f;
    v.nearClip = 0.3f;
    v.farClip = farClip;
    return v;
}

// Compares without dividing by w, which holds for a projection that leaves w at 1, as an
// orthographic one does. Depth runs from -1 to 1, like the other two axes.
bool insideMap(const ShadowCascade& c, const math::Vec3& p) {
    const glm::vec4 clip = c.viewProjection * glm::vec4(p, 1.0f);
    return std::abs(clip.x) <= 1.0f && std::abs(clip.y) <= 1.0f && clip.z >= -1.0f && clip.z <= 1.0f;
}

TEST(ShadowCascades, SlicesGrowWithDistanceAndEachCoversItsPartOfTheView) {
    const RenderView v = cameraAt({0, 2, 0}, {0, 0, 1});
    const std::vector<ShadowCascade> cascades = fitShadowCascades(v, {0.3f, -1, 0.4f}, 3, 60.0f, 1024);
    ASSERT_EQ(cascades.size(), 3u);
    EXPECT_FLOAT_EQ(cascades.back().splitFar, 60.0f);
    for (std::size_t i = 1; i < cascades.size(); ++i) {
        EXPECT_GT(cascades[i].splitFar - cascades[i - 1].splitFar, cascades[0].splitFar) << i;
        EXPECT_GT(cascades[i].texelSize, cascades[i - 1].texelSize) << "nearer slices are sharper";
    }
    // Starts at the near clip and then takes each slice's far end as the next one's start, so both
    // slices that meet at a split must cover it.
    float from = 0.3f;
    for (const ShadowCascade& c : cascades) {
        for (const float d : {from, c.splitFar})
            EXPECT_TRUE(insideMap(c, {0, 2, d})) << "the view's centre line at " << d;
        EXPECT_TRUE(insideMap(c, {0, 2 + 10, from + 1})) << "a caster above the slice";
        from = c.splitFar;
    }
}

TEST(ShadowCascades, TheFarClipAndNothingToFitLimitTheSlices) {
    const RenderView v = cameraAt({0, 2, 0}, {0, 0, 1}, 20.0f);
    // The nearer limit wins: the camera sees 20 units, so the requested 60 is cut to 20.
    EXPECT_FLOAT_EQ(fitShadowCascades(v, {0, -1, 0}, 2, 60.0f, 512).back().splitFar, 20.0f);
    EXPECT_TRUE(fitShadowCascades(v, {0, 0, 0}, 2, 60.0f, 512).empty()) << "a light without a direction";
    EXPECT_TRUE(fitShadowCascades(v, {0, -1, 0}, 0, 60.0f, 512).empty());
    EXPECT_TRUE(fitShadowCascades(v, {0, -1, 0}, 1, 0.1f, 512).empty()) << "nothing beyond the near clip";
}

TEST(ShadowCascades, AMovingCameraMovesTheMapByWholeTexels) {
    const math::Vec3 light{0.2f, -1, 0.3f};
    const ShadowCascade a = fitShadowCascades(cameraAt({0, 2, 0}, {0, 0, 1}), light, 1, 30.0f, 1024)[0];
    const ShadowCascade b = fitShadowCascades(cameraAt({0.37f, 2, 0.11f}, {0, 0, 1}), light, 1, 30.0f, 1024)[0];
    ASSERT_FLOAT_EQ(a.texelSize, b.texelSize);
    const math::Vec3 fixed{3, 0, 7};
    // Clip space is 2 units wide and the map 1024 texels, so one unit is 512 texels. A fixed point
    // must shift by a whole number of them; a fraction would make shadow edges shimmer as the
    // camera moves.
    const glm::vec2 pa = glm::vec2(a.viewProjection * glm::vec4(fixed, 1.0f)) * 512.0f;
    const glm::vec2 pb = glm::vec2(b.viewProjection * glm::vec4(fixed, 1.0f)) * 512.0f;
    const glm::vec2 shift = pb - pa;
    EXPECT_NEAR(shift.x, std::round(shift.x), 1e-2f);
    EXPECT_NEAR(shift.y, std::round(shift.y), 1e-2f);
}

} // namespace
} // namespace hari::test
