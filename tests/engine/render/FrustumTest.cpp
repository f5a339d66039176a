#include "engine/render/Frustum.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace hari::test {
namespace {

// A camera at the origin looking along +Z, 90 degrees wide and high, seeing from 1 to 50.
Frustum camera() {
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 50.0f);
    return Frustum(projection * glm::lookAtLH(math::Vec3(0.0f), math::Vec3(0, 0, 1), math::Vec3(0, 1, 0)));
}

TEST(Frustum, LeavesOutOnlySpheresWhollyOutsideOnePlane) {
    const Frustum f = camera();
    struct Case {
        math::Vec3 centre;
        float radius;
        bool seen;
    };
    for (const Case& c : std::vector<Case>{
             {{0, 0, 10}, 0.5f, true},    // straight ahead
             {{0, 0, -5}, 1.0f, false},   // behind the camera
             {{0, 0, -5}, 6.0f, true},    // behind, but reaching past the near plane
             {{0, 0, 60}, 5.0f, false},   // beyond the far plane
             {{0, 0, 60}, 11.0f, true},   // reaching back inside it
             {{-20, 0, 10}, 1.0f, false}, // far to the left of the 45-degree edge
             {{-11, 0, 10}, 1.0f, true},  // straddling that edge
             {{0, 30, 10}, 2.0f, false},  // above
         })
        EXPECT_EQ(f.sees({c.centre, c.radius}), c.seen) << c.centre.x << ", " << c.centre.y << ", " << c.centre.z;
    EXPECT_TRUE(f.sees(BoundingSphere{{0, 0, -100}}));
}

TEST(Frustum, BoundsFollowTheirObjectAndHoldEveryPoint) {
    const std::vector<math::Vec3> points{{-1, 0, 0}, {3, 0, 0}, {1, 2, 0}, {1, -2, 1}};
    const BoundingSphere local = enclosing(points);
    for (const math::Vec3& p : points)
        EXPECT_LE(glm::distance(p, local.centre), local.radius + 1e-5f);
    glm::mat4 model = glm::translate(glm::mat4(1.0f), {10, 0, 0});
    model = glm::rotate(model, glm::radians(90.0f), {0, 1, 0});
    model = glm::scale(model, {1, 3, 1});
    const BoundingSphere moved = local.transformed(model);
    for (const math::Vec3& p : points)
        EXPECT_LE(glm::distance(math::Vec3(model * glm::vec4(p, 1.0f)), moved.centre), moved.radius + 1e-4f);
    EXPECT_EQ(enclosing({}).radius, 0.0f);
    EXPECT_FALSE(std::isfinite(BoundingSphere{}.transformed(model).radius));
}

} // namespace
} // namespace hari::test
