/*
 * Checks components that turn their object: toward the player, toward a camera's heading, toward a
 * target on request, or in a steady spin. Three fixtures each build one small scene and leave the
 * tests to advance it with a chosen frame time, because the angle turned depends on that time.
 * Expected angles come from blending by hand at the given rate. Some turns run by themselves on
 * each step or frame, while others wait for a message, and the tests check that nothing moves
 * before it.
 */
#include "support/TestWorld.h"

#include "engine/core/Time.h"
#include "game/world/LookAtPlayer.h"
#include "game/world/RotateObjectAxisSelector.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

using nlohmann::json;

float yawOf(GameObject& object) { return object.eulerAngles().y; }

int errorsWith(const std::string& text) {
    int n = 0;
    for (const log::Entry& e : log::entries())
        n += e.level == log::Level::Error && e.text.find(text) != std::string::npos;
    return n;
}

// The player stands at (3, 0, 0), east of the plate at the origin; the plate hangs under a
// cart at (0, 0, -1) and starts tilted by 30 degrees.
struct Plate {
    // The plate's position is local to the cart, so (0, 0, 1) under (0, 0, -1) puts it at the
    // world origin. Without the player the scene has no object tagged "Player".
    void load(const json& settings, bool withPlayer = true) {
        json look = settings;
        look["type"] = "LookAtPlayer";
        json objects = {{{"id", "cart"}, {"position", {0, 0, -1}}},
                        {{"id", "plate"},
                         {"parent", "cart"},
                         {"position", {0, 0, 1}},
                         {"rotation", {30, 0, 0}},
                         {"components", {look}}}};
        if (withPlayer)
            objects.push_back({{"id", "player"},
                               {"tag", "Player"},
                               {"position", {3, 0, 0}},
                               {"components", {{{"type", "CharacterCapsule"}}}}});
        t.load({{"objects", objects}});
    }
    void steps(int n) { t.frames(n, Time::fixedDeltaTime); }
    GameObject& plate() { return t.object("plate"); }

    TestWorld t;
};

TEST(LookAtPlayer, TurnsTowardThePlayerAboutTheVerticalAxis) {
    struct Case {
        std::string name;
        json settings;
        float yaw;
        float tilt;
    };
    // The blend runs over rotations and not over separate angles, which is why 0.08 of the way
    // gives yaw 7.99 and not 7.2. It also brings in a roll of about 2 degrees, which the component
    // removes. With justY the tilt of 30 goes to 0 in the first step, even when the yaw turns
    // smoothly.
    const std::vector<Case> cases = {
        // 0.08 of the way from (30, 0, 0) to (0, 90, 0), then the roll dropped.
        {"smooth: 4 x 0.02 of the way per step", json::object(), 7.99f, 27.99f},
        {"smooth with justY: no tilt", {{"justY", true}}, 7.99f, 0},
        {"at once: the look's own angles", {{"useSmothRotation", false}}, 90, 0},
        {"at once with justY", {{"useSmothRotation", false}, {"justY", true}}, 90, 0},
    };
    for (const Case& c : cases) {
        Plate p;
        p.load(c.settings);
        p.steps(1);
        EXPECT_NEAR(yawOf(p.plate()), c.yaw, 0.05f) << c.name;
        EXPECT_NEAR(p.plate().eulerAngles().x, c.tilt, 0.05f) << c.name;
        EXPECT_NEAR(p.plate().eulerAngles().z, 0.0f, 1e-3f) << c.name;
    }
    Plate p;
    p.load(json::object());
    // Each step leaves 0.92 of the remaining turn, so after 200 steps practically nothing is left.
    p.steps(200);
    EXPECT_NEAR(yawOf(p.plate()), 90.0f, 0.5f) << "it gets there in the end";
}

TEST(LookAtPlayer, DetachedItRidesAboveItsFormerParent) {
    Plate p;
    p.load({{"detachOnStart", true}, {"alignUp", true}, {"height", 2}});
    p.steps(1);
    EXPECT_EQ(p.plate().parent(), nullptr);
    // The component keeps its own reference to the former parent, since after detaching the
    // transform has none to follow.
    EXPECT_EQ(p.plate().getComponent<world::LookAtPlayer>()->parent.get(), &p.t.object("cart"));
    p.t.object("cart").setPosition({5, 1, 5});
    p.steps(1);
    // The cart's new place (5, 1, 5) plus the height of 2 on y gives (5, 3, 5).
    EXPECT_NEAR(glm::distance(p.plate().position(), math::Vec3(5, 3, 5)), 0.0f, 1e-4f);
}

TEST(LookAtPlayer, WithoutAPlayerWhenItStartsItNeverTurns) {
    Plate p;
    p.load({{"useSmothRotation", false}}, false);
    // This step lets the component start and look for a player while there is none. The object
    // created afterwards has the right tag and place, and turning at once would show yaw 90 after
    // one step if it were picked up.
    p.steps(1);
    GameObject& player = p.t.world.createObject("late");
    player.tag = "Player";
    player.setPosition({3, 0, 0});
    p.steps(5);
    EXPECT_NEAR(p.plate().eulerAngles().x, 30.0f, 1e-3f);
    EXPECT_NEAR(yawOf(p.plate()), 0.0f, 1e-3f);
}

// A camera with the given Euler angles and a hero at the origin facing +z.
struct Heading {
    // The object "cam" also serves as the target for RotateWithCharacter, which reads the same
    // cameraTransform field. There its position matters, while for RotateWithCamera its rotation
    // does.
    void load(const std::string& type, const json& cameraAt, const json& cameraEuler, bool wired = true) {
        json turner = {{"type", type}};
        if (wired)
            turner["cameraTransform"] = "#cam";
        t.load({{"objects",
                 {{{"id", "cam"}, {"position", cameraAt}, {"rotation", cameraEuler}},
                  {{"id", "hero"}, {"components", {turner}}}}}});
    }
    TestWorld t;
};

TEST(RotateWithCamera, TurnsTowardTheCamerasHeadingOnTheGround) {
    struct Case {
        std::string name;
        json cameraEuler;
        float dt;
        float yaw;
    };
    // The share turned is 10 times the frame time, limited to 1: at 1/60 s it is a sixth of 90, so
    // 15, and at 0.2 s it would be 2 and becomes the full turn. At a pitch of 85 the ground part
    // of the view direction is only about 0.09 long, too short for a heading even though the frame
    // time allows a full turn.
    const std::vector<Case> cases = {
        {"a sixth of the way at 60 frames a second", {20, 90, 0}, 1.0f / 60.0f, 15.0f},
        {"at under 10 frames a second the turn is at once", {20, 90, 0}, 0.2f, 90.0f},
        {"looking almost straight down: no heading, no turn", {85, 90, 0}, 0.2f, 0.0f},
    };
    for (const Case& c : cases) {
        Heading h;
        h.load("RotateWithCamera", {0, 5, -5}, c.cameraEuler);
        h.t.frames(1, c.dt);
        EXPECT_NEAR(yawOf(h.t.object("hero")), c.yaw, 0.1f) << c.name;
        EXPECT_NEAR(h.t.object("hero").eulerAngles().x, 0.0f, 1e-3f) << c.name << ": stays upright";
    }
}

TEST(RotateWithCharacter, TurnsTowardTheTargetByLinearBlendWhenCalled) {
    struct Case {
        std::string name;
        json targetAt;
        float dt;
        float yaw;
    };
    // 0.025 s times 10 gives the quarter. The target's height of 3 plays no part: yaw is taken
    // from x and z alone, and at (0.05, 0.05) those are too small to give a direction.
    const std::vector<Case> cases = {
        // A spherical blend would give 22.5; the linear one lags a little at a quarter.
        {"a quarter of the way, linearly", {5, 3, 0}, 0.025f, 21.6f},
        {"at under 10 frames a second the turn is at once", {5, 3, 0}, 0.2f, 90.0f},
        {"a target on the spot gives no heading", {0.05, 3, 0.05}, 0.2f, 0.0f},
    };
    for (const Case& c : cases) {
        Heading h;
        h.load("RotateWithCharacter", c.targetAt, {0, 0, 0});
        h.t.frames(3, c.dt);
        EXPECT_NEAR(yawOf(h.t.object("hero")), 0.0f, 1e-3f) << c.name << ": nothing calls Rotation by itself";
        // The frames before the call set the frame time that the rotation uses, so the turn
        // depends on c.dt although no frame runs after the message.
        h.t.world.sendMessage(h.t.object("hero"), "Rotation");
        EXPECT_NEAR(yawOf(h.t.object("hero")), c.yaw, 0.1f) << c.name;
    }
}

TEST(RotateWithCameraAndCharacter, AnUnsetCameraTransformIsReportedEachTime) {
    Heading camera;
    camera.load("RotateWithCamera", {0, 0, 0}, {0, 90, 0}, false);
    camera.t.frames(3);
    // RotateWithCamera reports once per frame, three here. RotateWithCharacter below reports once
    // per call, so its single frame adds nothing and the two messages give two.
    EXPECT_EQ(errorsWith("RotateWithCamera on"), 3);

    Heading character;
    character.load("RotateWithCharacter", {5, 0, 0}, {0, 0, 0}, false);
    character.t.frames(1);
    character.t.world.sendMessage(character.t.object("hero"), "Rotation");
    character.t.world.sendMessage(character.t.object("hero"), "Rotation");
    EXPECT_EQ(errorsWith("RotateWithCharacter on"), 2);
    EXPECT_NEAR(yawOf(character.t.object("hero")), 0.0f, 1e-3f);
}

// A top spinning at the default 100 degrees a second; each frame is 0.05 s, so 5 degrees.
struct Top {
    void load(const json& settings) {
        json spin = settings;
        spin["type"] = "RotateObjectAxisSelector";
        t.world.input.loadBindings(json{{"buttons", {{"Fire1", {"left ctrl"}}}}}, "test bindings");
        t.load({{"objects", {{{"id", "top"}, {"rotation", {0, 0, 40}}, {"components", {spin}}}}}});
        // Taken before any frame runs, so a turn in the very first frame counts. turned() measures
        // the angle between two rotations, which does not go beyond 180, so tests using it have to
        // stay below half a turn.
        start = t.object("top").localRotation;
    }
    void frames(int n) { t.frames(n, 0.05f); }
    void call(const std::string& operation) { t.world.sendMessage(t.object("top"), operation); }
    // Degrees turned since it was loaded.
    float turned() { return math::angle(start, t.object("top").localRotation); }
    world::RotateObjectAxisSelector& spinner() {
        return *t.object("top").getComponent<world::RotateObjectAxisSelector>();
    }

    math::Quat start{1, 0, 0, 0};
    TestWorld t;
};

TEST(RotateObjectAxisSelector, SpinsAboutTheChosenOwnAxesFromTheStart) {
    struct Case {
        std::string name;
        json settings;
        math::Vec3 perFrame;
    };
    const std::vector<Case> cases = {
        {"defaults: about Y", json::object(), {0, 5, 0}},
        {"X and Z", {{"rotateX", true}, {"rotateY", false}, {"rotateZ", true}}, {5, 0, 5}},
        {"all axes off: spins in place", {{"rotateY", false}}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Top top;
        top.load(c.settings);
        top.frames(4);
        // The spin counts as running even with all axes off, so a motionless top does not mean
        // that it has stopped.
        EXPECT_TRUE(top.spinner().rotationCoroutine.isRunning()) << c.name;
        math::Quat expected = top.start;
        for (int i = 0; i < 4; ++i)
            expected = expected * math::fromEuler(c.perFrame);
        // Multiplying on the right turns about the object's own axes. The starting roll of 40
        // degrees makes those differ from the world axes, so a spin about the world axes would not
        // match.
        EXPECT_LT(math::angle(top.t.object("top").localRotation, expected), 0.05f) << c.name;
    }
}

TEST(RotateObjectAxisSelector, RunsOneSpinAtATimeAndRestartsAfterStopOrDeactivation) {
    Top top;
    top.load({{"continuousRotation", false}});
    top.frames(3);
    EXPECT_NEAR(top.turned(), 0.0f, 1e-3f) << "waits for StartRotation";
    EXPECT_FALSE(top.spinner().rotationCoroutine.isRunning());

    top.call("RotateOnFire1Press");
    top.frames(1);
    EXPECT_NEAR(top.turned(), 0.0f, 1e-3f) << "Fire1 is not held";

    top.t.world.input.press("Fire1");
    top.frames(1);
    // Both messages ask for a spin, and the second must not add another. One spin gives 5 at once
    // and 5 in each of two frames, so 15, where two would give 30.
    top.call("RotateOnFire1Press");
    top.call("StartRotation");
    top.frames(2);
    EXPECT_NEAR(top.turned(), 15.0f, 0.05f) << "one spin: 5 at once, then 5 a frame";

    top.call("StopRotation");
    EXPECT_FALSE(top.spinner().rotationCoroutine.isRunning());
    const float stopped = top.turned();
    top.frames(3);
    EXPECT_NEAR(top.turned(), stopped, 1e-3f);

    top.t.object("top").setActive(false);
    top.t.object("top").setActive(true);
    top.call("StartRotation");
    // Deactivated right after the start, when the spin has made only its first 5 degrees. The next
    // start adds 5 and the frame another 5, which makes the 15 beyond the stopped angle. Had the
    // ended spin still counted as running, that last start would have been ignored.
    top.t.object("top").setActive(false);
    top.t.object("top").setActive(true);
    top.call("StartRotation");
    top.frames(1);
    EXPECT_NEAR(top.turned(), stopped + 15.0f, 0.05f) << "a spin ended by deactivation can start again";
}

} // namespace
} // namespace hari::test
