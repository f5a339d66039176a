/*
 * Drives the orbit camera frame by frame around a hero and compares its place and angles with
 * values worked out by hand. A shared fixture loads the scene and feeds mouse and button input
 * from a timeline, so each test sets up a case, plays some frames and reads the camera back. The
 * tests cover the start pose, following, turning, zooming, freezing, changing target, angle
 * clamping and being pulled in by walls. Input values and world state carry over from one play
 * call to the next within a test.
 */
#include "support/TestWorld.h"

#include "engine/input/InputTimeline.h"
#include "game/combat/MoveObject.h"
#include "game/combat/OrbitCamera.h"
#include "game/events/EventFreeze.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

using combat::OrbitCamera;
using nlohmann::json;

// Length of a frame in seconds, used both to step the world and to give the timeline its clock.
constexpr float dt = 1.0f / 60.0f;

// The hero "hero" (tagged "Player", on a capsule) stands at `heroAt`; the camera "cam" orbits it
// with the given settings. The mouse and "Fire2" come from an input timeline, as in headless runs.
struct Orbit {
    // The axis and button names the tests use exist only through these bindings, so they are
    // loaded before a timeline sets them.
    Orbit() {
        t.world.input.loadBindings(json::parse(R"({
            "buttons": {"Fire2": ["mouse 1"]},
            "axes": {"Mouse X": {"source": "mouse x"}, "Mouse Y": {"source": "mouse y"},
                     "Mouse ScrollWheel": {"source": "mouse scrollwheel"}}})"),
                                   "test bindings");
    }

    void load(json camera = json::object(), json objects = json::array(), json cameraRotation = {0, 0, 0}) {
        camera["type"] = "OrbitCamera";
        // Asks whether the key is present, not whether it is set: a test can pass a null target
        // and keep it null.
        if (!camera.contains("target"))
            camera["target"] = "#hero";
        objects.push_back({{"id", "hero"},
                           {"tag", "Player"},
                           {"position", {heroAt.x, heroAt.y, heroAt.z}},
                           {"components", {{{"type", "CharacterCapsule"}, {"center", {0, 0, 0}}}}}});
        // The start place (0, 9, 9) lies off the expected orbit positions, so a camera that has
        // not moved is easy to tell from one that has.
        objects.push_back(
            {{"id", "cam"}, {"position", {0, 9, 9}}, {"rotation", cameraRotation}, {"components", {camera}}});
        t.load({{"objects", objects}});
    }

    // Runs `n` frames, the timeline's entries counted in frames from the first.
    void play(const json& entries, int n) {
        std::string error;
        std::optional<InputTimeline> timeline = InputTimeline::fromJson(entries, "test timeline", error);
        ASSERT_TRUE(timeline) << error;
        // Counting starts at 1 on every call, so a frame number in the entries is relative to that
        // call and not to the life of the world.
        for (int k = 1; k <= n; ++k) {
            // Entries that are due are applied before the frame runs, so an entry for frame 2
            // already acts in frame 2.
            timeline->runDue(t.world, k, k * dt);
            t.world.frame(dt);
        }
    }

    OrbitCamera& orbit() { return *t.object("cam").getComponent<OrbitCamera>(); }
    math::Vec3 camAt() { return t.object("cam").position(); }
    // Measures to the hero, so it may be called only while he exists, and says nothing about the
    // distance to another target.
    float range() { return glm::distance(camAt(), t.object("hero").position()); }

    // Read by load; a test that wants the hero elsewhere must change it first.
    math::Vec3 heroAt{2, 1, 3};
    TestWorld t;
};

void expectNear(const math::Vec3& got, const math::Vec3& want, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

TEST(OrbitCamera, StartsAtThirtyDegreesPitchKeepingItsYawAndSitsOnTheSphere) {
    Orbit o;
    // The scene gives the camera pitch 60 and yaw 45. The pitch is replaced by 30 while the yaw is
    // kept.
    o.load({}, json::array(), {60, 45, 0});
    o.play(json::array(), 1);
    EXPECT_FLOAT_EQ(o.orbit().y, 30.0f);
    EXPECT_NEAR(o.orbit().x, 45.0f, 1e-3f);
    const math::Quat facing = math::fromEuler({30, 45, 0});
    expectNear(o.camAt(), o.heroAt + facing * math::Vec3(0, 0, -5), "five units behind along the view");
    EXPECT_LT(math::angle(o.t.object("cam").rotation(), facing), 0.01f);
}

TEST(OrbitCamera, FollowsTheTargetWhereItsOwnUpdateLeftItThisFrame) {
    Orbit o;
    o.load();
    // Speed 6 is 0.1 units a frame for a direction of length one. A camera that read the target
    // before the hero's own update would lag by that much, far above the 1e-3 tolerance.
    o.t.object("hero").addComponent<combat::MoveObject>().speed = 6.0f;
    for (int frame = 0; frame < 3; ++frame) {
        o.play(json::array(), 1);
        const math::Quat facing = math::fromEuler({30, 0, 0});
        expectNear(o.camAt() - o.t.object("hero").position(), facing * math::Vec3(0, 0, -5),
                   "frame " + std::to_string(frame));
    }
}

TEST(OrbitCamera, MouseTurnsOnlyWhileFire2IsHeldAndNoEventFreezesThePlayer) {
    struct Case {
        std::string name;
        float distance;
        float mouseX;
        float mouseY;
        bool held;
        bool eventFreeze;
        float turnX;
        float turnY;
    };
    // Yaw grows with distance and pitch does not. At distance 5 a mouse step of 0.1 gives 0.1 * 5
    // * 2.4 = 1.2 degrees, at 10 it gives 2.4. A vertical step of 0.5 gives 0.5 * 2.4 = 1.2, taken
    // off the pitch, at either distance.
    const std::vector<Case> cases = {
        {"yaw step at distance 5", 5, 0.1f, 0, true, false, 1.2f, 0},
        {"the same step at distance 10 turns twice as far", 10, 0.1f, 0, true, false, 2.4f, 0},
        {"pitch does not depend on distance (5)", 5, 0, 0.5f, true, false, 0, -1.2f},
        {"pitch does not depend on distance (10)", 10, 0, 0.5f, true, false, 0, -1.2f},
        {"without Fire2 the mouse does nothing", 5, 0.1f, 0.5f, false, false, 0, 0},
        {"an event freeze stops the orbit", 5, 0.1f, 0.5f, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        Orbit o;
        o.load({{"distance", c.distance}});
        if (c.eventFreeze)
            events::EventFreeze::of(o.t.world).hold();
        // An axis keeps its value until it is set again. Setting it in frame 2 and zeroing it in
        // frame 3 makes the mouse move for exactly one frame.
        json steps = {{{"frame", 2}, {"axis", "Mouse X"}, {"value", c.mouseX}},
                      {{"frame", 2}, {"axis", "Mouse Y"}, {"value", c.mouseY}},
                      {{"frame", 3}, {"axis", "Mouse X"}, {"value", 0}},
                      {{"frame", 3}, {"axis", "Mouse Y"}, {"value", 0}}};
        // No release follows, so the button stays down for the rest of the run; the turn ends
        // because the axes go back to zero.
        if (c.held)
            steps.push_back({{"frame", 2}, {"press", "Fire2"}});
        o.play(steps, 4);
        EXPECT_NEAR(o.orbit().x, c.turnX, 1e-4f) << c.name;
        EXPECT_NEAR(o.orbit().y, 30.0f + c.turnY, 1e-4f) << c.name;
        const math::Quat facing = math::fromEuler({o.orbit().y, o.orbit().x, 0});
        expectNear(o.camAt(), o.heroAt + facing * math::Vec3(0, 0, -c.distance), c.name);
    }
}

TEST(OrbitCamera, DraggingThePitchStopsAtItsLimits) {
    // A mouse value of 10 turns the pitch 24 degrees a frame. From 30 it would pass 80 or -20 in
    // the third frame, so the other frames of the 30 press against the limit.
    for (const auto& [mouseY, limit] : {std::pair{-10.0f, 80.0f}, std::pair{10.0f, -20.0f}}) {
        Orbit o;
        o.load();
        o.play({{{"frame", 1}, {"press", "Fire2"}}, {{"frame", 1}, {"axis", "Mouse Y"}, {"value", mouseY}}}, 30);
        EXPECT_FLOAT_EQ(o.orbit().y, limit) << "mouse Y " << mouseY;
        // The limit is wrapped to match the form in which toEuler reports the angle, which matters
        // for -20.
        EXPECT_NEAR(math::toEuler(o.t.object("cam").rotation()).x, math::wrapDegrees(limit), 1e-2f);
    }
}

TEST(OrbitCamera, ScrollWheelZoomsWithinItsLimitsEvenDuringAnEvent) {
    struct Case {
        std::string name;
        float scroll;
        int frames;
        bool eventFreeze;
        float distance;
    };
    // Zoom is 5 units per unit of scroll in a frame. 0.1 brings 5 down to 4.5; 1.0 would reach 0
    // in its first frame and is held at 0.5; -1.0 goes to 10, then 15, and stays there.
    const std::vector<Case> cases = {
        {"+0.1 for one frame comes 0.5 nearer", 0.1f, 1, false, 4.5f},
        {"-0.1 for one frame goes 0.5 farther", -0.1f, 1, false, 5.5f},
        {"never nearer than 0.5", 1.0f, 5, false, 0.5f},
        {"never farther than 15", -1.0f, 5, false, 15.0f},
        {"an event freeze does not stop the zoom", 0.1f, 1, true, 4.5f},
    };
    for (const Case& c : cases) {
        Orbit o;
        o.load();
        if (c.eventFreeze)
            events::EventFreeze::of(o.t.world).hold();
        // The wheel is set in frame 2 and zeroed in frame 2 + `frames`, so it turns for exactly
        // that many frames. Fire2 and a mouse movement run along with it, so the event row can
        // show that zooming goes on while turning stops.
        o.play({{{"frame", 2}, {"press", "Fire2"}},
                {{"frame", 2}, {"axis", "Mouse X"}, {"value", 0.5}},
                {{"frame", 2}, {"axis", "Mouse ScrollWheel"}, {"value", c.scroll}},
                {{"frame", 2 + c.frames}, {"axis", "Mouse ScrollWheel"}, {"value", 0}}},
               c.frames + 3);
        EXPECT_NEAR(o.orbit().distance, c.distance, 1e-4f) << c.name;
        // Checks the real gap as well as the field, so a zoom that changed the number without
        // moving the camera would fail.
        EXPECT_NEAR(o.range(), c.distance, 1e-3f) << c.name;
        if (c.eventFreeze) {
            EXPECT_FLOAT_EQ(o.orbit().x, 0.0f) << "the mouse still does not turn the camera";
        }
    }
}

TEST(OrbitCamera, FreezeCameraHoldsTheCameraStillUntilUnfrozenAndAMissingTargetDoesTheSame) {
    Orbit o;
    o.load();
    o.play(json::array(), 1);
    const math::Vec3 before = o.camAt();
    o.t.world.sendMessage(o.t.object("cam"), "FreezeCamera");
    // Moves the hero and turns the wheel while the camera is frozen; neither may show in its place
    // or its distance.
    o.t.object("hero").setPosition({-4, 0, 0});
    o.play({{{"frame", 1}, {"axis", "Mouse ScrollWheel"}, {"value", 0.1}}}, 3);
    expectNear(o.camAt(), before, "frozen: neither follows nor zooms");
    EXPECT_FLOAT_EQ(o.orbit().distance, 5.0f);

    o.t.world.sendMessage(o.t.object("cam"), "UnFreezeCamera");
    // The wheel value of 0.1 from the frozen run is still set. It is zeroed before the first
    // unfrozen frame, or the camera would zoom and the range would not be 5.
    o.play({{{"frame", 1}, {"axis", "Mouse ScrollWheel"}, {"value", 0}}}, 1);
    EXPECT_NEAR(o.range(), 5.0f, 1e-3f);

    o.t.world.destroy(o.t.object("hero"));
    // Runs one frame after the destroy before taking the place to compare with, then two more in
    // which the camera must not move.
    o.play(json::array(), 1);
    const math::Vec3 orphaned = o.camAt();
    o.play(json::array(), 2);
    expectNear(o.camAt(), orphaned, "no target: the camera stays");
    EXPECT_FALSE(logged(log::Level::Error, "OrbitCamera")) << "a missing target is not reported";
}

TEST(OrbitCamera, SetNewTargetMovesTheOrbitToTheNewObject) {
    Orbit o;
    // The explicit null keeps load from filling in the hero, so the camera starts without a target
    // although a hero is in the scene.
    o.load({{"target", nullptr}}, {{{"id", "car"}, {"position", {-6, 0, 10}}}});
    o.play(json::array(), 2);
    expectNear(o.camAt(), {0, 9, 9}, "no target yet: the camera has not moved");
    // The new target travels as the message's argument, wrapped in a Ref.
    o.t.world.sendMessage(o.t.object("cam"), "SetNewTarget", Ref<GameObject>(o.t.object("car")));
    o.play(json::array(), 1);
    EXPECT_NEAR(glm::distance(o.camAt(), o.t.object("car").position()), 5.0f, 1e-3f);
}

TEST(OrbitCamera, ClampAngleUnwrapsOneTurnThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // At most one turn is added or taken off, and only beyond 360 either way: 400 becomes 40, -800
    // becomes -440 and exactly 360 stays. The clamp comes after that, so -400 becomes -40 and then
    // -20 under a minimum of -20.
    const std::vector<Case> cases = {
        {50, -20, 80, 50},         {-30, -20, 80, -20},       {95, -20, 80, 80},       {-20, -20, 80, -20},
        {80, -20, 80, 80},         {400, -360, 360, 40},      {-370, -360, 360, -10},  {-400, -20, 80, -20},
        {440, -20, 80, 80},        {-800, -1000, 1000, -440}, {800, -1000, 1000, 440}, {360, -1000, 1000, 360},
        {-360, -1000, 1000, -360},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(OrbitCamera::ClampAngle(c.angle, c.min, c.max), c.expected)
            << "ClampAngle(" << c.angle << ", " << c.min << ", " << c.max << ")";
}

// The camera looks along +z at the hero's height (pitch held at 0), so it sits 5 units behind
// the hero on -z unless something on the line of sight pulls it in.
TEST(OrbitCamera, OnlyAWallHitFirstPullsTheCameraInFrontOfIt) {
    // `nearFace` is the gap between the hero and the side of the box facing him, measured
    // backwards along -z, so cases can state distances without working out box centres.
    const auto box = [](const std::string& id, const std::string& tag, float nearFace, const math::Vec3& size,
                        bool trigger = false) {
        // For a slab 0.2 thick with its face 3 behind, the centre is at -(3 + 0.1) = -3.1 from the
        // hero, which is z -0.1 in the world.
        const float centre = -(nearFace + size.z / 2.0f);
        return json{
            {"id", id},
            {"tag", tag},
            {"position", {2, 1, 3 + centre}},
            {"components", {{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}, {"isTrigger", trigger}}}}};
    };
    struct Case {
        std::string name;
        json objects;
        float behind;
    };
    const math::Vec3 slab{4, 4, 0.2f};
    // A wall stops the camera 0.28 short of its face: 3 gives 2.72, and 0.2 gives -0.08, which is
    // in front of the hero. Only the first solid hit counts, so a crate nearer than the wall
    // leaves the full 5. Triggers are passed over, so the wall behind one still acts.
    const std::vector<Case> cases = {
        {"a wall 3 units behind", {box("wall", "Wall", 3, slab)}, 2.72f},
        {"a wall 0.2 units behind puts the camera beyond the target", {box("wall", "Wall", 0.2f, slab)}, -0.08f},
        {"an untagged crate in front of a wall",
         {box("crate", "Untagged", 2, {1, 1, 1}), box("wall", "Wall", 4, slab)},
         5},
        {"a crate alone", {box("crate", "Untagged", 2, {1, 1, 1})}, 5},
        {"a trigger volume in front of a wall",
         {box("volume", "Untagged", 1, {1, 1, 1}, true), box("wall", "Wall", 3, slab)},
         2.72f},
        {"a wall beyond the camera", {box("wall", "Wall", 6, slab)}, 5},
        {"nothing in the way", json::array(), 5},
    };
    for (const Case& c : cases) {
        Orbit o;
        // Equal limits force the starting pitch of 30 down to 0, which makes the line of sight
        // level and the expected place a plain offset along z.
        o.load({{"yMinLimit", 0}, {"yMaxLimit", 0}}, c.objects);
        o.play(json::array(), 2);
        expectNear(o.camAt(), o.heroAt + math::Vec3(0, 0, -c.behind), c.name);
    }
}

TEST(OrbitCamera, AWallAboveTheLineOfSightKeepsTheCameraOnThatLine) {
    Orbit o;
    // Set before load, which puts the hero there. The ceiling's centre at y 2 and height of 1 put
    // its underside at y 1.5.
    o.heroAt = {0, 0, 0};
    o.load({}, {{{"id", "ceiling"},
                 {"tag", "Wall"},
                 {"position", {0, 2, 0}},
                 {"components", {{{"type", "BoxCollider"}, {"size", {20, 1, 20}}}}}}});
    o.play(json::array(), 2);
    // Pitched down 30 degrees, the line from the hero climbs to the ceiling at y 1.5 after 3 units.
    const math::Quat facing = math::fromEuler({30, 0, 0});
    // The camera backs off along the line of sight, not straight down from the ceiling: 2.72 along
    // a 30 degree line is a height of 1.36, so it ends 0.14 below the underside.
    expectNear(o.camAt(), facing * math::Vec3(0, 0, -2.72f), "0.28 short of the ceiling");
}

} // namespace
} // namespace hari::test
