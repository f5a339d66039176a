/*
 * Checks how the controller turns stick and button input into motor input, facing and animator
 * parameters, and when it refuses to. The tests set axes or buttons, step the world and compare
 * the hero's position and yaw with hand-worked values. Flinches, freezes, death and a zero time
 * scale are laid over held input to show what is kept, what is cleared and how soon control
 * returns. The last tests cover the lock-on search that runs when an attack starts.
 */
#include "PlayerControllerFixture.h"

namespace hari::test {
namespace {

using nlohmann::json;

// Average speed from net displacement, so it is right for straight walks only; a curved path would
// read too low. It also advances the world by `seconds`. Covering 3 units in 0.5 s gives 6.
float flatSpeed(PlayerArena& a, float seconds) {
    const math::Vec3 from = a.hero().position();
    a.t.run(seconds);
    return flatDistance(a.hero().position(), from) / seconds;
}

TEST(PlayerControllerMove, WalksAlongTheInputSeenFromTheCameraAtOneSpeedAndFacesItsWay) {
    struct Case {
        float horizontal, vertical, cameraYaw;
        math::Vec3 direction;
    };
    // Makes the diagonals unit length: 0.5 + 0.5 = 1. The dot products below could not reach 1
    // otherwise.
    const float s = std::sqrt(0.5f);
    // With the camera turned by 90 degrees, its forward is +x and its right is -z, hence the last
    // two directions. The 0.3 stick is there to show that a partial push still gives full speed.
    for (const Case& c :
         {Case{0, 1, 0, {0, 0, 1}}, Case{1, 1, 0, {s, 0, s}}, Case{-1, 1, 0, {-s, 0, s}}, Case{0.3f, 0, 0, {1, 0, 0}},
          Case{0, -1, 0, {0, 0, -1}}, Case{0, 1, 90, {1, 0, 0}}, Case{1, 0, 90, {0, 0, -1}}}) {
        PlayerArena::Options o;
        o.cameraYaw = c.cameraYaw;
        PlayerArena a(o);
        a.axes(c.horizontal, c.vertical);
        // Lets the motor get up to speed and the hero finish turning before the measurement
        // starts.
        a.t.run(0.6f);
        const std::string what =
            std::to_string(c.horizontal) + ", " + std::to_string(c.vertical) + " camera " + std::to_string(c.cameraYaw);
        EXPECT_NEAR(flatSpeed(a, 0.5f), 6.0f, 0.05f) << what << ": the motor's speed whatever the stick";
        // Checks length as well as direction: an input of length 0.3 along the right way would
        // give 0.3, not 1.
        EXPECT_NEAR(glm::dot(a.motor().inputMoveDirection, c.direction), 1.0f, 1e-4f) << what;
        EXPECT_NEAR(glm::dot(a.hero().forward(), c.direction), 1.0f, 1e-4f) << what;
        EXPECT_TRUE(a.animator().getBool("Moving")) << what;
        EXPECT_FALSE(a.animator().getBool("Midair")) << what;
    }
}

TEST(PlayerControllerMove, LettingGoStopsTheInputButKeepsTheFacing) {
    PlayerArena a;
    a.axes(1, 0);
    a.t.run(0.5f);
    a.axes(0, 0);
    a.t.frames(1);
    EXPECT_FALSE(a.animator().getBool("Moving"));
    EXPECT_EQ(a.motor().inputMoveDirection, math::Vec3(0.0f));
    EXPECT_NEAR(angleBetween(yawOf(a.hero()), 90.0f), 0.0f, 1e-3f);
}

TEST(PlayerControllerMove, WithoutAMainCameraTheCharacterStandsAndTheFaultIsLogged) {
    PlayerArena::Options o;
    // The stick is read relative to the main camera, so without one there is no direction to walk
    // in.
    o.camera = false;
    PlayerArena a(o);
    a.axes(0, 1);
    a.t.run(0.5f);
    EXPECT_NEAR(flatDistance(a.hero().position(), math::Vec3(0.0f)), 0.0f, 1e-4f);
    EXPECT_TRUE(logged(log::Level::Error, "no main camera"));
}

TEST(PlayerControllerMove, JumpFiresTheTriggerOnTheGroundAndIsHeldForTheMotor) {
    PlayerArena a;
    a.t.world.input.press("Jump");
    a.t.frames(1);
    EXPECT_TRUE(a.motor().inputJump);
    // The trigger raised in the last frame shows as a state change by now. "Jumped" has no
    // transition out, so the state can't slip back before it is read.
    a.t.frames(1);
    EXPECT_EQ(a.animator().currentState(), "Jumped");
    a.t.run(0.2f);
    EXPECT_GT(a.hero().position().y, 0.5f);
    EXPECT_TRUE(a.animator().getBool("Midair"));
    a.t.world.input.release("Jump");
    a.t.frames(1);
    EXPECT_FALSE(a.motor().inputJump);
}

TEST(PlayerControllerMove, CreationTagsThePlayerMakesAnAttackPointAndSetsTheCombatStance) {
    PlayerArena::Options o;
    // Away from the origin, so that a point made at the world origin can be told from one made at
    // the hero.
    o.heroPosition = {2, 0, 3};
    // This attack record replaces the fixture's and names no attackPoint, which makes the
    // controller create one.
    o.controller = {{"attack", {{"attackPrefab", "@Slash"}}}, {"combatMode", true}};
    PlayerArena a(o);
    EXPECT_EQ(a.hero().tag, "Player");
    GameObject* point = a.controller().attack.attackPoint.get();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->parent(), &a.hero());
    EXPECT_NEAR(glm::length(point->position()), 0.0f, 1e-4f) << "made at the world origin";
    EXPECT_TRUE(a.animator().getBool("CombatMode"));

    PlayerArena plain;
    EXPECT_FALSE(plain.animator().getBool("CombatMode"));
    EXPECT_EQ(plain.controller().attack.attackPoint.get(), &plain.t.object("hand"));
}

TEST(PlayerControllerMove, AFlinchPushesTheCharacterBackAndTakesNoInput) {
    PlayerArena a;
    // Comes before any stick input, so the last free frame had none and the motor direction below
    // stays zero.
    a.status().Flinch();
    a.axes(1, 0);
    a.t.world.input.press("Fire1");
    // 9 frames are 0.15 s, inside the 0.2 s flinch; the 3 frames further down complete it.
    a.t.frames(9);
    EXPECT_TRUE(a.status().flinch);
    EXPECT_NEAR(angleBetween(yawOf(a.hero()), 0.0f), 0.0f, 1e-3f);
    EXPECT_EQ(a.motor().inputMoveDirection, math::Vec3(0.0f)) << "kept from the last free frame";
    EXPECT_FALSE(a.controller().onAttack);
    a.t.frames(3);
    EXPECT_FALSE(a.status().flinch);
    // Pushed back at 4.3 units per second for 0.2 s, the hero ends near z = -0.86. This is read
    // before the next frame, when the held stick moves him again.
    EXPECT_NEAR(a.hero().position().z, -4.3f * 0.2f, 0.04f);
    EXPECT_NEAR(a.hero().position().x, 0.0f, 1e-3f);
    a.t.frames(1);
    EXPECT_TRUE(a.controller().onAttack) << "input is taken again";
}

TEST(PlayerControllerMove, AFlinchKeepsTheMotorInputOfTheLastFreeFrame) {
    PlayerArena a;
    a.axes(0, 1);
    a.t.run(0.3f);
    a.status().Flinch();
    // Arrives during the flinch, so the motor must go on with the earlier +z instead of this +x.
    a.axes(1, 0);
    a.t.run(0.1f);
    EXPECT_NEAR(glm::dot(a.motor().inputMoveDirection, math::Vec3(0, 0, 1)), 1.0f, 1e-5f);
}

TEST(PlayerControllerMove, AFrozenCharacterTakesNoInputButMidairFollowsTheMotor) {
    enum class Hold { GlobalFreeze, StatusFreeze, Dead, TimeScaleZero };
    for (Hold hold : {Hold::GlobalFreeze, Hold::StatusFreeze, Hold::Dead, Hold::TimeScaleZero}) {
        const int which = static_cast<int>(hold);
        PlayerArena::Options o;
        // Starts 2 units up so that Midair is true when the hold begins and has to fall to false
        // during it.
        o.heroPosition = {0, 2, 0};
        PlayerArena a(o);
        a.t.run(0.1f);
        ASSERT_TRUE(a.animator().getBool("Midair")) << which;
        // Applies or lifts the hold of this round. The global freeze is a hold and release pair,
        // so each hold here needs its release.
        auto set = [&](bool on) {
            switch (hold) {
            case Hold::GlobalFreeze:
                on ? events::EventFreeze::of(a.t.world).hold() : events::EventFreeze::of(a.t.world).release();
                break;
            case Hold::StatusFreeze: a.status().freeze = on; break;
            case Hold::Dead: a.status().dead = on; break;
            case Hold::TimeScaleZero: a.t.world.time.timeScale = on ? 0.0f : 1.0f; break;
            }
        };
        set(true);
        a.axes(1, 1);
        a.t.world.input.press("Fire1");
        if (hold == Hold::TimeScaleZero)
            a.motor().grounded = true; // the motor stands still; the parameter must still follow it
        a.t.run(1.0f);
        EXPECT_FALSE(a.animator().getBool("Midair")) << which;
        EXPECT_FALSE(a.animator().getBool("Moving")) << which;
        EXPECT_EQ(a.motor().inputMoveDirection, math::Vec3(0.0f)) << which;
        EXPECT_FALSE(a.controller().onAttack) << which;
        EXPECT_NEAR(flatDistance(a.hero().position(), math::Vec3(0.0f)), 0.0f, 1e-4f) << which;
        EXPECT_NEAR(yawOf(a.hero()), 0.0f, 1e-3f) << which;
        set(false);
        // Stick and button are still held, so one free frame is enough. Movement is taken in the
        // same frame as the attack starts, which is why Moving is true beside onAttack.
        a.t.frames(1);
        EXPECT_TRUE(a.controller().onAttack) << which << ": input is taken again";
        EXPECT_TRUE(a.animator().getBool("Moving")) << which;
    }
}

TEST(PlayerControllerMove, LockOnTurnsToTheNearestEnemyInsideTheSphereAboutTheVerticalOnly) {
    auto box = [](const char* id, const char* tag, math::Vec3 p) {
        return json{
            {"id", id}, {"tag", tag}, {"position", {p.x, p.y, p.z}}, {"components", {{{"type", "BoxCollider"}}}}};
    };
    struct Case {
        bool enable;
        float yaw;
    };
    // The sphere (radius 5) is centred 4 ahead, at (0, 0, 4). "behind" is nearer the character
    // than "near" but outside the sphere; the crate is nearer still but no enemy.
    const float toNear = 360.0f - glm::degrees(std::atan2(2.0f, 3.0f));
    // "near" is about 2.7 from the sphere's centre and 3.9 from the hero, "far" 3.6 and 6.7. The
    // yaw is 360 - 33.7 = 326.3 degrees, as "near" lies to the left.
    for (const Case& c : {Case{true, toNear}, Case{false, 0.0f}}) {
        PlayerArena::Options o;
        o.controller = {{"whileAttack", "Immobile"}, {"autoLockTarget", {{"enable", c.enable}}}};
        o.objects = json::array({box("far", "Enemy", {3, 0, 6}), box("near", "Enemy", {-2, 1.5f, 3}),
                                 box("behind", "Enemy", {0, 0, -2}), box("crate", "Untagged", {1, 0, 1.5f})});
        PlayerArena a(o);
        a.tapFire();
        EXPECT_NEAR(angleBetween(yawOf(a.hero()), c.yaw), 0.0f, 1e-3f) << c.enable;
        // "near" sits 1.5 up, so aiming straight at it would tilt the hero.
        EXPECT_NEAR(angleBetween(a.hero().eulerAngles().x, 0.0f), 0.0f, 1e-3f) << c.enable;
        const GameObject* expected = c.enable ? &a.t.object("near") : nullptr;
        EXPECT_EQ(a.controller().autoLockTarget.lockTarget.get(), expected) << c.enable;
        EXPECT_EQ(a.controller().autoLockTarget.target.get(), expected) << c.enable;
    }
}

TEST(PlayerControllerMove, ASearchThatFindsNothingClearsTheLockButKeepsTheTarget) {
    PlayerArena::Options o;
    o.controller = {{"whileAttack", "Immobile"}};
    o.objects = json::array(
        {{{"id", "enemy"}, {"tag", "Enemy"}, {"position", {3, 0, 3}}, {"components", {{{"type", "BoxCollider"}}}}}});
    PlayerArena a(o);
    a.tapFire();
    EXPECT_NEAR(angleBetween(yawOf(a.hero()), 45.0f), 0.0f, 1e-3f);
    // Outlasts the 0.8 s hold, so that the second tap starts a new attack with its own search.
    a.t.run(0.9f);
    // Swings the sphere's centre to (0, 0, -4). The enemy at (3, 0, 3) is then about 7.6 away,
    // outside the radius of 5.
    a.hero().setRotation(math::fromEuler({0, 180, 0}));
    a.tapFire();
    ASSERT_TRUE(a.controller().onAttack);
    EXPECT_NEAR(angleBetween(yawOf(a.hero()), 180.0f), 0.0f, 1e-3f);
    EXPECT_EQ(a.controller().autoLockTarget.lockTarget.get(), nullptr);
    EXPECT_EQ(a.controller().autoLockTarget.target.get(), &a.t.object("enemy"));
}

} // namespace
} // namespace hari::test
