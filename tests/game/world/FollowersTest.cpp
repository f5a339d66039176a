/*
 * Loads small JSON scenes, advances them by hand and checks two ways of tracking a player: taking
 * over its place and rotation outright, and driving a physics body toward it through its velocity.
 * The first part also swaps a still and a moving model, by a held button or by the distance
 * covered since the last check. The second part uses a fixture whose frames last one fixed time
 * step, so one step can be compared with a sum worked out by hand. Messages sent by name trigger
 * the operations, and results are read from transforms, active flags, velocities and the log.
 */
#include "support/TestWorld.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsBody.h"
#include "game/world/FollowPlayerController.h"
#include "game/world/RigidbodyFollower.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

using nlohmann::json;

json player(const math::Vec3& at) {
    return {{"id", "player"},
            {"tag", "Player"},
            {"position", {at.x, at.y, at.z}},
            {"components", {{{"type", "CharacterCapsule"}}}}};
}

float yawOf(GameObject& object) { return object.eulerAngles().y; }

TEST(FollowPlayerController, WhileFollowingTakesThePlayersPlaceAndPicksTheModelByTheButton) {
    struct Case {
        std::string name;
        bool following;
        bool held;
        bool models;
        bool glued;
        bool movingShown;
    };
    const std::vector<Case> cases = {
        {"following with Fire1 held shows the moving model", true, true, true, true, true},
        {"following with Fire1 released shows the still model", true, false, true, true, false},
        {"idle: neither glued nor switched", false, true, true, false, false},
        {"without models it still follows", true, true, false, true, false},
    };
    for (const Case& c : cases) {
        TestWorld t;
        t.world.input.loadBindings(json{{"buttons", {{"Fire1", {"left ctrl"}}}}}, "test bindings");
        json follower = {{"type", "FollowPlayerController"}, {"player", "#player"}, {"isFollowing", c.following}};
        // In the case without models both children still exist but stay unreferenced, so they must
        // keep the state they were loaded with: "still" shown and "moving" hidden.
        if (c.models)
            follower.update({{"staticWheel", "#still"}, {"movingWheel", "#moving"}});
        t.load({{"objects",
                 {player({1, 0, 1}),
                  {{"id", "bike"}, {"components", {follower}}},
                  {{"id", "still"}, {"parent", "bike"}},
                  {{"id", "moving"}, {"parent", "bike"}, {"active", false}}}}});
        if (c.held)
            t.world.input.press("Fire1");
        GameObject& hero = t.object("player");
        // The player goes to x 1, 2 and 3 with yaw 0, 30 and 60, so one copy made at the start
        // would not pass. The idle bike stays at the origin, at least 1.4 units away in each
        // frame.
        for (int frame = 0; frame < 3; ++frame) {
            hero.setPosition({1.0f + frame, 0, 1});
            hero.setEulerAngles({0, 30.0f * frame, 0});
            t.frames(1);
            GameObject& bike = t.object("bike");
            EXPECT_EQ(glm::distance(bike.position(), hero.position()) < 1e-4f, c.glued) << c.name;
            // Rotation is compared for glued cases only: on frame 0 the player's yaw is 0, the
            // same as an idle bike's, so a check for a difference would fail there.
            if (c.glued) {
                EXPECT_LT(math::angle(bike.rotation(), hero.rotation()), 0.05f) << c.name;
            }
            EXPECT_EQ(t.object("moving").activeSelf(), c.movingShown) << c.name << ", frame " << frame;
            EXPECT_EQ(t.object("still").activeSelf(), !c.movingShown) << c.name << ", frame " << frame;
        }
    }
}

TEST(FollowPlayerController, CheckPlayerMovementComparesWithTheLastCheck) {
    TestWorld t;
    t.load({{"objects",
             {player({0, 0, 0}),
              {{"id", "bike"},
               {"components",
                {{{"type", "FollowPlayerController"},
                  {"player", "#player"},
                  {"staticWheel", "#still"},
                  {"movingWheel", "#moving"}}}}},
              {{"id", "still"}},
              {{"id", "moving"}}}}});
    // Moved before the first frame runs, so the expected 3 shows that the position is taken when
    // the component starts and not when the scene is loaded, where x was 0.
    t.object("player").setPosition({3, 0, 0});
    t.frames(1);
    auto& follower = *t.object("bike").getComponent<world::FollowPlayerController>();
    EXPECT_EQ(follower.lastPosition, math::Vec3(3, 0, 0)) << "the player's place when it starts";

    struct Step {
        float x;
        bool moving;
    };
    // Each step is measured from the one before, starting at 3: the distances are 0.05, 0.45, 0,
    // 0.05 and 0.25. The limit thus lies between 0.05 and 0.25, and the last step, toward smaller
    // x, shows that direction does not matter.
    for (const Step& s :
         {Step{3.05f, false}, Step{3.5f, true}, Step{3.5f, false}, Step{3.45f, false}, Step{3.2f, true}}) {
        t.object("player").setPosition({s.x, 0, 0});
        t.world.sendMessage(t.object("bike"), "CheckPlayerMovement");
        EXPECT_EQ(t.object("moving").activeSelf(), s.moving) << "player at x " << s.x;
        EXPECT_EQ(t.object("still").activeSelf(), !s.moving) << "player at x " << s.x;
        // The stored position advances on small steps too. Were it kept at 3 after the move to
        // 3.05, slow movement would add up until it counted as moving.
        EXPECT_FLOAT_EQ(follower.lastPosition.x, s.x);
    }

    follower.player = nullptr;
    t.world.sendMessage(t.object("bike"), "CheckPlayerMovement");
    EXPECT_FLOAT_EQ(follower.lastPosition.x, 3.2f) << "no player: the check is skipped";
}

// A dynamic body without gravity, so each frame of one physics step shows the velocity the
// follower set. The player is a bare transform, out of the body's way.
struct Chase {
    // The starting velocity differs from zero on all three axes, so a test can tell which
    // components the follower replaced. The dog has no position in the scene and the expected
    // values take it to start at the origin. Without a body the collider is left out as well.
    void load(const math::Vec3& playerAt, bool body = true, bool following = true) {
        json components = json::array();
        if (body) {
            components.push_back({{"type", "SphereCollider"}, {"radius", 0.02}});
            components.push_back({{"type", "PhysicsBody"}, {"useGravity", false}, {"velocity", {1, -3, 2}}});
        }
        components.push_back({{"type", "RigidbodyFollower"}, {"player", "#player"}, {"shouldFollow", following}});
        t.load({{"objects",
                 {{{"id", "player"}, {"position", {playerAt.x, playerAt.y, playerAt.z}}},
                  {{"id", "dog"}, {"rotation", {0, 90, 0}}, {"components", components}}}}});
    }
    void steps(int n) { t.frames(n, Time::fixedDeltaTime); }
    // Dereferences the component unchecked, so it may be called only after a load with a body.
    PhysicsBody& body() { return *t.object("dog").getComponent<PhysicsBody>(); }

    TestWorld t;
};

TEST(RigidbodyFollower, RunsAtTheDistanceErrorTimesTheSpeedAndStopsJustShort) {
    struct Case {
        std::string name;
        math::Vec3 playerAt;
        math::Vec3 velocity;
    };
    // The speed is 5 times the distance beyond 0.1. For the diagonal the player is 5 units away,
    // which leaves 4.9 along (0.6, 0.8), giving 14.7 on x and 19.6 on z. At or inside 0.1 the
    // whole velocity becomes zero, including the -3 that is otherwise kept.
    const std::vector<Case> cases = {
        {"3 units ahead: 5 x 2.9, keeping the vertical speed", {0, 0, 3}, {0, -3, 14.5f}},
        {"diagonal", {3, 0, 4}, {4.9f * 0.6f * 5, -3, 4.9f * 0.8f * 5}},
        {"0.05 units away: stopped, the vertical speed too", {0.05f, 0, 0}, {0, 0, 0}},
        {"exactly at the follow distance: stopped", {0, 0, 0.1f}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Chase chase;
        chase.load(c.playerAt);
        chase.steps(1);
        const math::Vec3 v = chase.body().velocity;
        EXPECT_NEAR(v.x, c.velocity.x, 1e-3f) << c.name;
        EXPECT_NEAR(v.y, c.velocity.y, 1e-3f) << c.name;
        EXPECT_NEAR(v.z, c.velocity.z, 1e-3f) << c.name;
    }
}

TEST(RigidbodyFollower, TurnsTowardThePlayerAByStepTimeTimesItsRate) {
    Chase chase;
    chase.load({0, 0, 30});
    chase.steps(1);
    // From facing +x to facing +z (yaw 0): a fifth of the 90 degrees in one step of 0.02 s.
    EXPECT_NEAR(yawOf(chase.t.object("dog")), 72.0f, 0.1f);
    // Each step leaves four fifths of the remaining angle, so after 60 more the 72 degrees are far
    // below the tolerance.
    chase.steps(60);
    // Yaw may settle on either side of zero, reading 0.05 or 359.95. Adding half a turn before
    // wrapping puts both next to 180, away from the jump between 360 and 0.
    EXPECT_NEAR(math::wrapDegrees(yawOf(chase.t.object("dog")) + 180.0f), 180.0f, 0.1f);
}

TEST(RigidbodyFollower, IdleUntilFollowPlayerAndHaltedByStopFollowingPlayer) {
    Chase chase;
    chase.load({0, 0, 3}, true, false);
    chase.steps(2);
    EXPECT_EQ(chase.body().velocity, math::Vec3(1, -3, 2)) << "idle: the body keeps its own velocity";
    chase.t.world.sendMessage(chase.t.object("dog"), "FollowPlayer");
    chase.steps(1);
    // A loose bound, because the two idle steps let the body drift about 0.08 toward the player,
    // which leaves the speed somewhat below the 14.5 of a start at the origin.
    EXPECT_GT(chase.body().velocity.z, 10.0f);
    chase.t.world.sendMessage(chase.t.object("dog"), "StopFollowingPlayer");
    // No step runs after the message, so the stop itself must clear the velocity, the vertical
    // part included.
    EXPECT_EQ(chase.body().velocity, math::Vec3(0.0f));
    EXPECT_FALSE(chase.t.object("dog").getComponent<world::RigidbodyFollower>()->shouldFollow);
}

TEST(RigidbodyFollower, WithoutAPhysicsBodyEveryStepIsReported) {
    Chase chase;
    chase.load({0, 0, 3}, false);
    chase.steps(3);
    int reports = 0;
    // The comparison yields 0 or 1, so the sum counts the matching error entries: three steps must
    // give three.
    for (const log::Entry& e : log::entries())
        reports += e.level == log::Level::Error && e.text.find("RigidbodyFollower on") != std::string::npos;
    EXPECT_EQ(reports, 3);
    EXPECT_EQ(chase.t.object("dog").position(), math::Vec3(0.0f));
}

} // namespace
} // namespace hari::test
