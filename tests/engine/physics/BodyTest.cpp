/*
 * Runs bodies in a small physics scene and checks where they end up and which contacts are
 * reported. Each test places colliders, gives some of them a PhysicsBody, advances the scene by
 * fixed steps and then reads positions or the journal. The journal holds one line per report in
 * order, so comparing it whole also catches reports that are repeated or out of place.
 */
#include "PhysicsFixture.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

using Lines = std::vector<std::string>;

TEST(PhysicsBody, ADynamicBodyFallsOntoABoxAndReportsOneCollisionToBoth) {
    PhysicsScene s;
    s.box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& ball = s.sphere("ball", {0, 3, 0}).gameObject();
    PhysicsBody& body = s.body(ball, false);
    s.steps(100);
    EXPECT_EQ(s.journal, (Lines{"floor: collide ball", "ball: collide floor"}));
    EXPECT_NEAR(ball.position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(body.velocity), 0.05f);
    ASSERT_EQ(ball.getComponent<ContactJournal>()->collisions.size(), 1u);
    const Collision& landing = ball.getComponent<ContactJournal>()->collisions.front();
    EXPECT_EQ(landing.gameObject->name, "floor");
    EXPECT_EQ(landing.collider, s.t.world.find("floor")->getComponent<BoxCollider>());
    EXPECT_GT(landing.normal.y, 0.99f) << "the normal points at the receiver";
    EXPECT_NEAR(landing.point.y, 0.0f, 0.05f);
    EXPECT_GT(landing.relativeVelocity.y, 5.0f) << "the floor rose at the ball at about 7 units per second";
    // Both sides get the same contact from their own point of view, so the floor sees the normal
    // and the relative velocity with opposite signs.
    const Collision& felt = s.t.world.find("floor")->getComponent<ContactJournal>()->collisions.front();
    EXPECT_LT(felt.normal.y, -0.99f);
    EXPECT_LT(felt.relativeVelocity.y, -5.0f);
}

TEST(PhysicsBody, GravityVelocityAndKinematicBodies) {
    struct Case {
        std::string what;
        bool kinematic;
        bool gravity;
        math::Vec3 velocity;
        math::Vec3 after;
    };
    // One second of steps from (0, 10, 0); a fall from rest covers 9.81/2 units.
    const std::vector<Case> cases{
        {"falling", false, true, {0, 0, 0}, {0, 10 - 4.905f, 0}},
        {"weightless and drifting", false, false, {1, 0, 2}, {1, 10, 2}},
        {"kinematic", true, true, {1, 0, 0}, {0, 10, 0}},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        GameObject& o = s.sphere("ball", {0, 10, 0}).gameObject();
        PhysicsBody& body = s.body(o, c.kinematic);
        body.useGravity = c.gravity;
        body.velocity = c.velocity;
        s.steps(50);
        // Fifty separate steps do not match the closed formula exactly: the fall can differ by
        // 9.81 * 0.02 / 2, about 0.1 units, which the tolerance of 0.12 allows for.
        EXPECT_NEAR(glm::distance(o.position(), c.after), 0.0f, 0.12f) << c.what << " at " << o.position().y;
        EXPECT_EQ(body.isSimulated(), !c.kinematic) << c.what;
    }
}

// Ten steps at 1 unit per second cover 0.2. The final x is 0.2 and not 0.4 because setPosition
// discards the first stretch, while the velocity survives both the move and the turn.
TEST(PhysicsBody, AMovedBodyCarriesOnFromItsNewPlace) {
    PhysicsScene s;
    GameObject& ball = s.sphere("ball", {0, 10, 0}).gameObject();
    PhysicsBody& body = s.body(ball, false);
    body.useGravity = false;
    body.velocity = {1, 0, 0};
    s.steps(10);
    body.setPosition({0, 20, 0});
    body.setRotation(math::fromEuler({0, 90, 0}));
    s.steps(10);
    EXPECT_NEAR(ball.position().x, 0.2f, 0.01f);
    EXPECT_NEAR(ball.position().y, 20.0f, 0.01f);
    EXPECT_NEAR(ball.eulerAngles().y, 90.0f, 0.1f);
}

TEST(PhysicsBody, ABodyMadeKinematicWithATriggerAtRunTimeStopsAndReportsEntries) {
    // As a hit volume does when it starts: its body kinematic, its collider a trigger.
    PhysicsScene s;
    // The shot's centre at 0.2 puts it partly inside the floor, whose top is at 0. A solid dynamic
    // body would be pushed out or fall, so an unchanged height shows that neither happens.
    s.box("floor", {0, -0.5f, 0}, {10, 1, 10});
    SphereCollider& shot = s.sphere("shot", {0, 0.2f, 0});
    PhysicsBody& body = s.body(shot.gameObject(), false);
    body.isKinematic = true;
    shot.isTrigger = true;
    s.steps(10);
    EXPECT_NEAR(shot.gameObject().position().y, 0.2f, 1e-4f);
    EXPECT_FALSE(body.isSimulated());
    EXPECT_EQ(s.journal, (Lines{"floor: enter shot", "shot: enter floor"}));
}

TEST(PhysicsBody, RemovingTheBodyLeavesItsColliderStaticAndSilent) {
    PhysicsScene s;
    s.box("volume", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& visitor = s.sphere("visitor", {0, 0, 0}).gameObject();
    PhysicsBody& body = s.body(visitor, true);
    s.steps(1);
    // The two colliders still overlap after this. Losing the body ends the meeting with an exit on
    // both sides, and the second of the two steps shows that no new entry follows.
    s.t.world.destroy(body);
    s.steps(2);
    EXPECT_EQ(s.journal, (Lines{"volume: enter visitor", "visitor: enter volume", "volume: exit visitor",
                                "visitor: exit volume"}));
}

} // namespace
} // namespace hari::test
