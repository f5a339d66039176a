/*
 * Lets a self-operating barrier run frame by frame and compares its arm with the closed and open
 * rotations. Barrier loads a parent holding the controller and an arm wired to its gate field;
 * after that time alone drives the toggles, so the tests choose run lengths that stop just before
 * or after one.
 */
#include "support/TestWorld.h"

#include "game/world/TrainGateAutoController.h"

#include <string>

namespace hari::test {
namespace {

using nlohmann::json;
using world::TrainGateAutoController;

// A barrier "barrier" whose arm starts turned 30 degrees about y.
struct Barrier {
    // Entries in `fields` replace the defaults, so a null "gate" leaves the arm unset.
    void load(json fields = json::object()) {
        json controller = {{"type", "TrainGateAutoController"}, {"gate", "#arm"}};
        controller.update(fields);
        t.load({{"objects",
                 {{{"id", "barrier"}, {"name", "Barrier"}, {"components", {controller}}},
                  {{"id", "arm"}, {"parent", "barrier"}, {"rotation", {0, 30, 0}}}}}});
    }

    TrainGateAutoController& gate() { return *t.object("barrier").getComponent<TrainGateAutoController>(); }
    math::Quat arm() { return t.object("arm").localRotation; }
    // The angle has no sign: it tells how far the arm has turned, not which way.
    float fromClosed() { return math::angle(arm(), closed); }

    TestWorld t;
    const math::Quat closed = math::fromEuler({0, 30, 0});
};

TEST(DoorGate, OpensAtOnceThenTogglesEveryWaitTimeAndSnapsOntoItsTargets) {
    Barrier b;
    b.load();
    b.t.frames(2);
    // Multiplying on the right applies the turn in the arm's own frame, after its 30 degrees about
    // y.
    const math::Quat open = b.closed * math::angleAxis(75.0f, {0, 0, 1});
    EXPECT_LT(math::angle(b.gate().closedRotation, b.closed), 1e-3f);
    EXPECT_LT(math::angle(b.gate().openRotation, open), 1e-3f) << "75 degrees about the arm's own z axis";
    EXPECT_TRUE(b.gate().isGateOpen) << "the first toggle runs at once";
    EXPECT_GT(b.fromClosed(), 0.5f) << "already on its way";

    // The stops fall at about 19.83, 20.13, 39.83 and 40.13 seconds, on either side of the toggles
    // at 20 and 40.
    b.t.run(19.8f);
    // Exact equality needs the snap, since covering a share of the remaining angle only comes
    // nearer to the target.
    EXPECT_TRUE(b.arm() == b.gate().openRotation) << "snapped exactly onto the open rotation";
    EXPECT_TRUE(b.gate().isGateOpen);
    b.t.run(0.3f);
    EXPECT_FALSE(b.gate().isGateOpen) << "closes at 20 s";
    EXPECT_LT(math::angle(b.arm(), open), 40.0f);
    EXPECT_GT(math::angle(b.arm(), open), 1.0f);
    b.t.run(19.7f);
    EXPECT_TRUE(b.arm() == b.gate().closedRotation) << "snapped exactly onto the closed rotation";
    b.t.run(0.3f);
    EXPECT_TRUE(b.gate().isGateOpen) << "opens again at 40 s";
    EXPECT_GT(b.fromClosed(), 1.0f);
}

TEST(DoorGate, EachFrameCoversTheFrameTimesRotationSpeedShareOfTheRemainingTurn) {
    Barrier b;
    b.load({{"openAngle", 60.0f}, {"rotationSpeed", 3.0f}});
    // The open rotation is read after a frame, once the controller has worked it out.
    b.t.frames(1);
    const math::Quat open = b.gate().openRotation;
    for (int i = 0; i < 5; ++i) {
        const float before = math::angle(b.arm(), open);
        b.t.frames(1);
        // At speed 3 a frame of 1/60 second covers 5 percent of what is left: 60 degrees become
        // 57, then 54.15.
        EXPECT_NEAR(math::angle(b.arm(), open), before * (1.0f - 3.0f / 60.0f), 0.01f) << "frame " << i;
    }
}

TEST(DoorGate, AShortWaitReversesTheArmFromWhereItIs) {
    Barrier b;
    b.load({{"waitTime", 0.5f}});
    b.t.run(0.48f);
    const float halfway = b.fromClosed();
    // The arm is well on its way but short of the full 75 degrees when the toggle at 0.5 seconds
    // comes.
    EXPECT_GT(halfway, 20.0f);
    EXPECT_LT(halfway, 74.0f);
    b.t.run(0.1f);
    EXPECT_FALSE(b.gate().isGateOpen);
    const float back = b.fromClosed();
    EXPECT_LT(back, halfway) << "turning back at once";
    // This ends near 0.68 seconds, before the next toggle at 1.0, so the arm may only move towards
    // closed.
    b.t.run(0.1f);
    EXPECT_LT(b.fromClosed(), back) << "and only back: the opening sequence was stopped";
}

TEST(DoorGate, MissingArmIsLoggedAndNothingRuns) {
    Barrier b;
    b.load({{"gate", nullptr}});
    b.t.run(1.0f);
    EXPECT_TRUE(logged(log::Level::Error, "TrainGateAutoController on 'Barrier': gate is not set"));
    EXPECT_FALSE(b.gate().isGateOpen);
}

} // namespace
} // namespace hari::test
