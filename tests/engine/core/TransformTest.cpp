/*
 * Checks where objects end up in a hierarchy: world and local placement under a moved, turned and
 * scaled parent, changes of parent, lookup by path, and turning to face a point. Placements are
 * compared with a small tolerance, since rotations and scales do not give back exact floats, while
 * parents and lookups are compared by address. Forward is +Z and Euler angles are in degrees,
 * which the expected numbers rely on.
 */
#include "support/TestWorld.h"

#include <glm/gtc/epsilon.hpp>

namespace hari::test {
namespace {

using math::Quat;
using math::Vec3;

::testing::AssertionResult near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    // The three components must lie within the tolerance separately. Returning an AssertionResult
    // lets a failed EXPECT_TRUE print both vectors.
    if (glm::all(glm::epsilonEqual(actual, expected, tolerance)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST(Transform, ChildPlacementFollowsTheParentsPositionRotationAndScale) {
    TestWorld t;
    GameObject& parent = t.world.createObject("Parent");
    parent.localPosition = {1, 2, 3};
    parent.setLocalEulerAngles({0, 90, 0});
    parent.localScale = Vec3(2.0f);
    GameObject& child = t.world.createObject("Child", &parent);
    child.localPosition = {0, 0, 1};

    // Yaw 90 turns the parent's +Z to world +X; the scale doubles the offset.
    EXPECT_TRUE(near(child.position(), {3, 2, 3}));
    EXPECT_TRUE(near(child.forward(), {1, 0, 0}));
    EXPECT_TRUE(near(child.lossyScale(), Vec3(2.0f)));
    EXPECT_TRUE(near(child.eulerAngles(), {0, 90, 0}, 1e-3f));

    child.setPosition({1, 2, 7});
    // In world space the child is now (0, 0, 4) away from the parent. Undoing the yaw of 90 turns
    // that to (-4, 0, 0), and the scale of 2 halves it.
    EXPECT_TRUE(near(child.localPosition, {-2, 0, 0}));
    EXPECT_TRUE(near(parent.inverseTransformPoint(parent.transformPoint({0.5f, -1, 4})), {0.5f, -1, 4}));

    child.setRotation(math::fromEuler({0, 0, 0}));
    // A world yaw of 0 under a parent at 90 needs a local yaw of -90, which is reported as 270.
    EXPECT_TRUE(near(child.localEulerAngles(), {0, 270, 0}, 1e-3f));
}

TEST(Transform, SetParentKeepsTheWorldPlacementOrTheLocalOneWhenAsked) {
    TestWorld t;
    GameObject& parent = t.world.createObject("Parent");
    parent.localPosition = {10, 0, 0};
    parent.setLocalEulerAngles({0, 180, 0});
    parent.localScale = {2, 2, 2};

    GameObject& kept = t.world.createObject("Kept");
    kept.localPosition = {1, 1, 1};
    kept.setLocalEulerAngles({0, 90, 0});
    ASSERT_TRUE(kept.setParent(&parent));
    EXPECT_TRUE(near(kept.position(), {1, 1, 1}));
    EXPECT_TRUE(near(kept.eulerAngles(), {0, 90, 0}, 1e-3f));
    // The parent doubles sizes, so the local scale has to drop to one half to keep this at 1.
    EXPECT_TRUE(near(kept.lossyScale(), Vec3(1.0f)));
    EXPECT_EQ(kept.parent(), &parent);
    ASSERT_EQ(parent.children().size(), 1u);

    GameObject& local = t.world.createObject("Local");
    local.localPosition = {1, 0, 0};
    ASSERT_TRUE(local.setParent(&parent, false));
    EXPECT_TRUE(near(local.localPosition, {1, 0, 0}));
    // The half turn makes (1, 0, 0) point to -X and the scale doubles it, so 10 - 2 = 8.
    EXPECT_TRUE(near(local.position(), {8, 0, 0}));

    ASSERT_TRUE(kept.setParent(nullptr));
    EXPECT_TRUE(near(kept.position(), {1, 1, 1}));
    EXPECT_EQ(kept.parent(), nullptr);
    // The child that remains is Local.
    EXPECT_EQ(parent.children().size(), 1u) << "the old parent lets go of it";
}

TEST(Transform, ParentingUnderItselfOrADescendantIsRefused) {
    TestWorld t;
    GameObject& top = t.world.createObject("Top");
    GameObject& middle = t.world.createObject("Middle", &top);
    GameObject& bottom = t.world.createObject("Bottom", &middle);
    // Covers a loop of length one, two and three: the object itself, its child and its grandchild.
    // The log is cleared in between so that one refusal's error cannot pass for the next one's.
    for (GameObject* under : {&top, &middle, &bottom}) {
        log::clear();
        EXPECT_FALSE(top.setParent(under)) << under->name;
        EXPECT_TRUE(logged(log::Level::Error, "Cannot parent 'Top'")) << under->name;
    }
    EXPECT_EQ(top.parent(), nullptr);
    EXPECT_EQ(bottom.parent(), &middle);
}

TEST(Transform, FindByPathAndRoot) {
    TestWorld t;
    GameObject& body = t.world.createObject("Body");
    GameObject& head = t.world.createObject("Head", &body);
    t.world.createObject("Eye", &head);
    GameObject& right = t.world.createObject("Eye", &head);
    // Renamed after creation, so the lookup must go by the current name and not the one given to
    // createObject.
    right.name = "EyeR";
    EXPECT_EQ(body.find("Head"), &head);
    EXPECT_EQ(body.find("Head/EyeR"), &right);
    EXPECT_EQ(body.find("Head/Nose"), nullptr);
    EXPECT_EQ(body.find("EyeR"), nullptr) << "paths start at the children";
    EXPECT_EQ(&right.root(), &body);
}

TEST(Transform, LookAtTurnsForwardToTheTarget) {
    TestWorld t;
    GameObject& eye = t.world.createObject("Eye");
    eye.localPosition = {1, 0, 1};
    // Two targets lie straight above and below the eye. There the view direction is parallel to
    // the up axis, and a rotation built from their cross product would have no sideways direction.
    for (const Vec3& target : {Vec3{1, 0, 5}, Vec3{-3, 0, 1}, Vec3{1, 4, 1}, Vec3{1, -2, 1}, Vec3{3, 2, -1}}) {
        eye.lookAt(target);
        EXPECT_TRUE(near(eye.forward(), glm::normalize(target - eye.position()))) << target.x << " " << target.y;
    }
    const Quat before = eye.rotation();
    // The direction has length zero here and cannot be normalized, so the old rotation must stay.
    eye.lookAt(eye.position());
    EXPECT_TRUE(near(eye.forward(), before * math::forward)) << "looking at itself keeps the rotation";
}

} // namespace
} // namespace hari::test
