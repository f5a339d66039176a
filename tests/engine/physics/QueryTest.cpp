/*
 * Checks raycast, linecast and overlapSphere in scenes whose distances can be worked out by hand.
 * Range sets up fixed targets and runs one step, after which a table of rays varies direction,
 * reach and filter. The remaining tests cover the end point of a line, bodies that move between
 * queries and the order of overlap results.
 */
#include "PhysicsFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace hari::test {
namespace {

// Along +z from the origin: a trigger zone (near face z = 1.5), a wall (z = 4.5) and a crate
// (z = 9.5); along +x a character capsule (surface at x = 4.5).
struct Range {
    Range() {
        // Tags tell the targets apart in the results. The hero gets none, so a hit on it reports
        // "Untagged".
        s.box("zone", {0, 0, 2}, {1, 1, 1}, true).gameObject().tag = "Zone";
        s.box("wall", {0, 0, 5}, {4, 4, 1}).gameObject().tag = "Wall";
        s.box("crate", {0, 0, 10}, {1, 1, 1}).gameObject().tag = "Crate";
        // The object sits one unit low and the centre offset lifts the capsule back to y = 0, so a
        // ray along +x meets its side at 5 - 0.5 = 4.5.
        s.object("hero", {5, -1, 0}).addComponent<CharacterCapsule>().center = {0, 1, 0};
        // Makes the sizes set above take effect before the first query.
        s.steps(1);
    }

    // The result of find is dereferenced unchecked, so the name must be one created above.
    GameObject& named(const std::string& name) { return *s.t.world.find(name); }

    PhysicsScene s;
};

TEST(PhysicsQuery, ARayHitsTheNearestColliderWithItsObjectAndTag) {
    struct Case {
        std::string what;
        math::Vec3 origin;
        math::Vec3 direction;
        float maxDistance;
        QueryFilter filter;
        // Null means that no hit is expected, and distance is then not looked at.
        const char* tag;
        float distance;
    };
    Range r;
    const float far = std::numeric_limits<float>::infinity();
    // Distances are in world units whatever the length of the direction: (0, 0, 2) still gives 4.5
    // for the wall. A ray that starts inside the wall at z = 5 passes it by and finds the crate at
    // 9.5 - 5 = 4.5.
    const std::vector<Case> cases{
        {"triggers count by default", {0, 0, 0}, {0, 0, 1}, far, {}, "Zone", 1.5f},
        {"triggers left out", {0, 0, 0}, {0, 0, 2}, far, {.hitTriggers = false}, "Wall", 4.5f},
        {"the wall out of reach", {0, 0, 0}, {0, 0, 1}, 4.0f, {.hitTriggers = false}, nullptr, 0},
        {"the wall just in reach", {0, 0, 0}, {0, 0, 1}, 4.6f, {.hitTriggers = false}, "Wall", 4.5f},
        {"the wall ignored", {0, 0, 0}, {0, 0, 1}, far, {false, &r.named("wall")}, "Crate", 9.5f},
        {"starting inside the wall", {0, 0, 5}, {0, 0, 1}, far, {}, "Crate", 4.5f},
        {"the capsule", {0, 0, 0}, {1, 0, 0}, far, {}, "Untagged", 4.5f},
        {"away from everything", {0, 0, 0}, {0, 0, -1}, far, {}, nullptr, 0},
        {"no direction", {0, 0, 0}, {0, 0, 0}, far, {}, nullptr, 0},
    };
    for (const Case& c : cases) {
        const std::optional<RaycastHit> hit = r.s.physics().raycast(c.origin, c.direction, c.maxDistance, c.filter);
        ASSERT_EQ(hit.has_value(), c.tag != nullptr) << c.what;
        if (!hit)
            continue;
        EXPECT_EQ(hit->tag(), c.tag) << c.what;
        EXPECT_EQ(hit->collider->gameObject().tag, c.tag) << c.what;
        EXPECT_NEAR(hit->distance, c.distance, 0.01f) << c.what;
        // Computed after the misses have been skipped, because normalizing the zero direction of
        // the last case would divide by zero.
        const math::Vec3 unit = glm::normalize(c.direction);
        EXPECT_NEAR(glm::distance(hit->point, c.origin + unit * c.distance), 0.0f, 0.01f) << c.what;
        // The rays that hit meet their surfaces head on, so the normal is the reversed direction.
        EXPECT_NEAR(glm::distance(hit->normal, -unit), 0.0f, 0.01f) << c.what;
    }
    EXPECT_EQ(r.s.physics().raycast({0, 0, 0}, {0, 0, 1}, far, {.hitTriggers = false})->gameObject, &r.named("wall"));
}

TEST(PhysicsQuery, ALineCastEndsAtItsEndPoint) {
    Range r;
    const QueryFilter solid{.hitTriggers = false};
    // The wall's face is at z = 4.5, so a line to z = 4 stops short of it and one to z = 6 reaches
    // it.
    EXPECT_FALSE(r.s.physics().linecast({0, 0, 0}, {0, 0, 4}, solid));
    const std::optional<RaycastHit> hit = r.s.physics().linecast({0, 0, 0}, {0, 0, 6}, solid);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->tag(), "Wall");
    EXPECT_NEAR(hit->distance, 4.5f, 0.01f);
}

TEST(PhysicsQuery, RaysFindBodiesWhereTheLastStepLeftThem) {
    PhysicsScene s;
    SphereCollider& ball = s.sphere("ball", {0, 10, 0}, 0.25f);
    // At 0.02 s a step the ball drops at least 0.4 units, more than its radius of 0.25. A ray
    // aimed at the new height would miss a ball still held at its old place.
    s.body(ball.gameObject(), false).velocity = {0, -20, 0};
    for (int i = 0; i < 5; ++i) {
        s.steps(1);
        const math::Vec3 at = ball.gameObject().position();
        const std::optional<RaycastHit> hit = s.physics().raycast(at - math::Vec3(3, 0, 0), {1, 0, 0});
        ASSERT_TRUE(hit) << "step " << i << " at height " << at.y;
        EXPECT_EQ(hit->collider, &ball);
        EXPECT_NEAR(hit->distance, 2.75f, 0.01f);
    }
}

TEST(PhysicsQuery, ASphereOverlapListsCollidersInSceneOrder) {
    PhysicsScene s;
    std::vector<GameObject*> objects;
    for (const char* name : {"a", "b", "c", "far"}) {
        GameObject& o = s.object(name, {name[0] == 'f' ? 10.0f : 0.0f, 0, 0});
        // Kept inactive while colliders are added, so that the order of activation below decides
        // the order of registration.
        o.setActive(false);
        objects.push_back(&o);
    }
    objects[0]->addComponent<SphereCollider>();
    objects[1]->addComponent<BoxCollider>();
    objects[1]->addComponent<SphereCollider>();
    objects[2]->addComponent<SphereCollider>().isTrigger = true;
    objects[3]->addComponent<SphereCollider>();
    // Registered in another order than the scene's.
    for (int i : {3, 2, 1, 0})
        objects[i]->setActive(true);
    // The query sphere reaches down to y = 0.4 and so catches the tops of the shapes at the
    // origin. An object with two colliders appears twice, in the order they were added.
    const std::vector<Collider*> all = s.physics().overlapSphere({0, 0.9f, 0}, 0.5f);
    const std::vector<Collider*> expected{
        objects[0]->getComponent<SphereCollider>(), objects[1]->getComponent<BoxCollider>(),
        objects[1]->getComponent<SphereCollider>(), objects[2]->getComponent<SphereCollider>()};
    EXPECT_EQ(all, expected);
    // The one trigger belongs to "c" and comes last in the expected list, so leaving triggers out
    // drops the final element.
    EXPECT_EQ(s.physics().overlapSphere({0, 0.9f, 0}, 0.5f, {.hitTriggers = false}),
              std::vector<Collider*>(expected.begin(), expected.end() - 1));
    EXPECT_TRUE(s.physics().overlapSphere({0, 3, 0}, 0.5f).empty()) << "a gap of half a unit";
    // A radius of zero finds nothing, even in the middle of the shapes.
    EXPECT_TRUE(s.physics().overlapSphere({0, 0, 0}, 0.0f).empty());
}

} // namespace
} // namespace hari::test
