/*
 * Checks two components that change an object's transform: one spins it about its own axes over
 * scaled time, the other moves it under a new parent. The objects start out tilted, turned or
 * already parented, so a mix-up of local and world space would show in the result.
 */
#include "support/TestWorld.h"

#include "game/combat/RotateObject.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

using nlohmann::json;

TEST(RotateObject, TurnsAboutItsOwnAxesByScaledTime) {
    struct Case {
        std::string name;
        math::Vec3 speeds;
        float timeScale;
        math::Vec3 turned;
    };
    // Each row runs for one second, 60 frames, so `turned` is the speed times the time scale: 60
    // degrees a second at scale 0.5 gives 30.
    const std::vector<Case> cases = {
        {"defaults: 5 degrees a second about Y", {0, 5, 0}, 1.0f, {0, 5, 0}},
        {"about its own X", {90, 0, 0}, 1.0f, {90, 0, 0}},
        {"half speed at time scale 0.5", {0, 60, 0}, 0.5f, {0, 30, 0}},
        {"stopped time", {0, 60, 0}, 0.0f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        TestWorld t;
        json rotate = {{"type", "RotateObject"}};
        // The first row leaves the speeds out of the scene and so tests the component's own
        // defaults; the other rows write all three.
        if (c.speeds != math::Vec3(0, 5, 0))
            rotate.update({{"rotateX", c.speeds.x}, {"rotateY", c.speeds.y}, {"rotateZ", c.speeds.z}});
        // Tilted and under a turned parent, so turning about world axes would show.
        t.load({{"objects",
                 {{{"id", "base"}, {"rotation", {0, 40, 0}}},
                  {{"id", "fan"}, {"parent", "base"}, {"rotation", {0, 0, 70}}, {"components", {rotate}}}}}});
        t.world.time.timeScale = c.timeScale;
        const math::Quat start = t.object("fan").localRotation;
        t.frames(60);
        // Multiplying the turn on the right applies it in the object's own axes. On the left it
        // would turn about the parent's axes, which differ here because of the 70 degree tilt.
        const math::Quat expected = start * math::fromEuler(c.turned);
        EXPECT_LT(math::angle(t.object("fan").localRotation, expected), 0.05f) << c.name;
    }
}

TEST(SetParent, HangsTheObjectUnderItsTargetKeepingItsPlaceInTheWorld) {
    TestWorld t;
    t.load({{"objects",
             {{{"id", "car"}, {"position", {5, 0, 0}}, {"rotation", {0, 90, 0}}},
              {{"id", "seat"},
               {"position", {1, 2, 3}},
               {"rotation", {0, 30, 0}},
               {"components", {{{"type", "SetParent"}, {"target", "#car"}}}}}}}});
    t.frames(1);
    GameObject& seat = t.object("seat");
    EXPECT_EQ(seat.parent(), &t.object("car"));
    EXPECT_NEAR(glm::distance(seat.position(), math::Vec3(1, 2, 3)), 0.0f, 1e-4f);
    EXPECT_LT(math::angle(seat.rotation(), math::fromEuler({0, 30, 0})), 0.05f);
    // Moving the car 4 along z moves the seat's world place by the same amount, from z 3 to z 7,
    // which happens only if it really hangs under the car.
    t.object("car").setPosition({5, 0, 4});
    EXPECT_NEAR(glm::distance(seat.position(), math::Vec3(1, 2, 7)), 0.0f, 1e-4f) << "rides with the car";
}

TEST(SetParent, AnUnsetTargetIsReportedAndLeavesTheObjectWhereItIs) {
    // The seat starts under a box, so the test can tell that a missing target leaves the old
    // parent in place and does not detach the object.
    TestWorld t;
    t.load(
        {{"objects",
          {{{"id", "box"}, {"position", {1, 0, 0}}},
           {{"id", "seat"}, {"parent", "box"}, {"position", {1, 2, 3}}, {"components", {{{"type", "SetParent"}}}}}}}});
    t.frames(1);
    EXPECT_EQ(t.object("seat").parent(), &t.object("box"));
    EXPECT_TRUE(logged(log::Level::Error, "target is not set"));
}

} // namespace
} // namespace hari::test
