/*
 * Checks how colliders and bodies get into the physics world, both from scene JSON and from code.
 * Bad values go through physicsLoadErrors, which loads into a fresh world and returns the error
 * lines, while valid scenes are judged by the collider count. Colliders added in code may wait
 * before they enter Bullet, so the last test mixes additions, a removal and raycasts to show that
 * the waiting can't be noticed from outside.
 */
#include "PhysicsFixture.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

TEST(PhysicsLoad, ShapesWithoutSizeAreLoadErrorsNamingTheField) {
    struct Case {
        nlohmann::json component;
        std::string field;
        std::string message;
    };
    // Each component breaks a single rule, so exactly one error is due. A stepOffset of 0 is
    // valid, unlike a size of 0, which is why its message is worded differently.
    const std::vector<Case> cases{
        {{{"type", "BoxCollider"}, {"size", {1, 0, 1}}}, "BoxCollider.size", "every component must be above 0"},
        {{{"type", "BoxCollider"}, {"size", {1, 1, -2}}}, "BoxCollider.size", "every component must be above 0"},
        {{{"type", "SphereCollider"}, {"radius", 0}}, "SphereCollider.radius", "must be above 0"},
        {{{"type", "SphereCollider"}, {"radius", -1}}, "SphereCollider.radius", "must be above 0"},
        {{{"type", "CapsuleCollider"}, {"radius", 0}}, "CapsuleCollider.radius", "must be above 0"},
        {{{"type", "CapsuleCollider"}, {"height", -2}}, "CapsuleCollider.height", "must be above 0"},
        {{{"type", "CharacterCapsule"}, {"radius", -0.5}}, "CharacterCapsule.radius", "must be above 0"},
        {{{"type", "CharacterCapsule"}, {"height", 0}}, "CharacterCapsule.height", "must be above 0"},
        {{{"type", "CharacterCapsule"}, {"stepOffset", -0.1}}, "CharacterCapsule.stepOffset", "must not be negative"},
        {{{"type", "CharacterCapsule"}, {"slopeLimit", 200}},
         "CharacterCapsule.slopeLimit",
         "must be between 0 and 180 degrees"},
        {{{"type", "PhysicsBody"}, {"mass", 0}}, "PhysicsBody.mass", "must be above 0"},
    };
    for (const Case& c : cases) {
        const auto errors = physicsLoadErrors({{"objects", {{{"id", "thing"}, {"components", {c.component}}}}}});
        // Has to be an assertion that ends the test, because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u) << c.component.dump();
        EXPECT_EQ(errors[0], "physics.json: object 'thing', field '" + c.field + "': " + c.message)
            << c.component.dump();
    }
}

TEST(PhysicsLoad, SizedShapesLoadAndJoinThePhysicsWorld) {
    TestWorld t;
    t.load({{"objects",
             {{{"id", "crate"},
               {"components",
                {{{"type", "BoxCollider"}, {"size", {1, 2, 3}}, {"isTrigger", true}},
                 {{"type", "SphereCollider"}, {"radius", 0.25}},
                 {{"type", "CapsuleCollider"}, {"radius", 0.3}, {"height", 1.5}},
                 {{"type", "PhysicsBody"}, {"isKinematic", true}, {"mass", 2}, {"velocity", {1, 0, 0}}}}}},
              {{"id", "hero"}, {"components", {{{"type", "CharacterCapsule"}, {"slopeLimit", 30}, {"stepOffset", 0}}}}},
              {{"id", "off"}, {"active", false}, {"components", {{{"type", "SphereCollider"}}}}}}}});
    // The crate brings three colliders and the hero's capsule is the fourth. A PhysicsBody is not
    // counted.
    EXPECT_EQ(t.world.physics().colliderCount(), 4u) << "the inactive object's collider stays out";
    const auto* body = t.object("crate").getComponent<PhysicsBody>();
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(body->mass, 2.0f);
}

TEST(PhysicsLoad, CollidersAddedInBulkAreSeenByTheVeryNextQueryAndCanLeaveBeforeIt) {
    TestWorld t;
    std::vector<GameObject*> row;
    for (int i = 0; i < 300; ++i) {
        GameObject& box = t.world.createObject("Box" + std::to_string(i));
        // Two units apart along +x, so the ray below meets the boxes in the order of their
        // numbers.
        box.setPosition({2.0f * static_cast<float>(i), 0, 0});
        box.addComponent<BoxCollider>();
        row.push_back(&box);
    }
    // The first box leaves before any query has made the colliders enter Bullet.
    row[0]->setActive(false);
    const auto hit = t.world.physics().raycast({-5, 0, 0}, {1, 0, 0}, 1000.0f);
    ASSERT_TRUE(hit);
    // Box0 would be nearest at x = 0. With it gone Box1 at x = 2 must answer, and 300 - 1
    // colliders remain counted.
    EXPECT_EQ(hit->gameObject->name, "Box1");
    EXPECT_EQ(t.world.physics().colliderCount(), 299u);
    // Added after the query, found by the next one; the world then goes with colliders waiting.
    GameObject& late = t.world.createObject("Late");
    // Between the ray's origin at x = -5 and Box1, so this box is the nearest hit only if the
    // query takes in colliders added since the last one.
    late.setPosition({-3, 0, 0});
    late.addComponent<BoxCollider>();
    EXPECT_EQ(t.world.physics().raycast({-5, 0, 0}, {1, 0, 0}, 1000.0f)->gameObject->name, "Late");
    t.world.createObject("Waiting").addComponent<BoxCollider>();
}

} // namespace
} // namespace hari::test
