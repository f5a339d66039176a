/*
 * Tests components that show an object, or switch their own object off, at the start or after a
 * wait in game time. Each test loads a scene and advances the world with frames or run, checking
 * shortly before and shortly after the moment of change. Others interrupt a wait by deactivation,
 * destruction or a new duration to fix whether it ends, repeats or is shortened.
 */
#include "SwitchFixture.h"

#include "game/progress/setPassiveOnStart.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

TEST(setActiveOnAwake, ShowsItsObjectWhenItStartsAndReportsItWhenUnset) {
    TestWorld t;
    t.load(switchScene({{"thing", false}}, {{"type", "setActiveOnAwake"}, {"muncul", "#thing"}}));
    t.frames(1);
    EXPECT_TRUE(t.object("thing").activeSelf());

    TestWorld unset;
    unset.load(switchScene({}, {{"type", "setActiveOnAwake"}}));
    unset.frames(1);
    EXPECT_EQ(loggedExactly(log::Level::Error, "setActiveOnAwake on 'Switch': muncul is not set"), 1);
}

TEST(setActiveDelay, ShowsTheTargetAfterTheDelayInGameTime) {
    struct Case {
        float timeScale;
        float shownAfter;
    };
    // The delay is always 2 s of game time. At a time scale of 0.5 that takes 2 / 0.5 = 4 s of
    // running, so the checks fall at 3.95 and 4.05 s.
    for (const Case& c : {Case{1.0f, 2.0f}, Case{0.5f, 4.0f}}) {
        TestWorld t;
        t.world.time.timeScale = c.timeScale;
        t.load(switchScene({{"target", false}},
                           {{"type", "setActiveDelay"}, {"targetObject", "#target"}, {"delay", 2.0f}}));
        t.run(c.shownAfter - 0.05f);
        EXPECT_FALSE(t.object("target").activeSelf()) << "time scale " << c.timeScale;
        t.run(0.1f);
        EXPECT_TRUE(t.object("target").activeSelf()) << "time scale " << c.timeScale;
    }
}

TEST(setActiveDelay, AZeroDelayShowsTheTargetOnTheNextFrame) {
    TestWorld t;
    t.load(switchScene({{"target", false}}, {{"type", "setActiveDelay"}, {"targetObject", "#target"}}));
    // The first frame starts the component, and even a delay of zero ends no sooner than the
    // following frame.
    t.frames(1);
    EXPECT_FALSE(t.object("target").activeSelf());
    t.frames(1);
    EXPECT_TRUE(t.object("target").activeSelf());
}

TEST(setActiveDelay, DoesNothingWithoutATargetOrWhenSwitchedOffDuringTheWait) {
    TestWorld unset;
    unset.load(switchScene({}, {{"type", "setActiveDelay"}, {"delay", 0.5f}}));
    unset.run(1.0f);
    EXPECT_TRUE(log::entries().empty());

    TestWorld t;
    t.load(
        switchScene({{"target", false}}, {{"type", "setActiveDelay"}, {"targetObject", "#target"}, {"delay", 1.0f}}));
    t.run(0.5f);
    // The wait is cut at 0.5 s. The 2 s that follow would cover both the rest of the old wait and
    // a complete new one of 1 s.
    t.object("switch").setActive(false);
    t.object("switch").setActive(true);
    t.run(2.0f);
    EXPECT_FALSE(t.object("target").activeSelf()) << "the wait ended with the deactivation and is not repeated";
}

TEST(setActiveDelay, ATargetDestroyedDuringTheWaitIsSkipped) {
    TestWorld t;
    t.load(
        switchScene({{"target", false}}, {{"type", "setActiveDelay"}, {"targetObject", "#target"}, {"delay", 1.0f}}));
    t.run(0.5f);
    // The target goes halfway through the wait, so the component must notice at 1 s that it no
    // longer exists and end without a log line.
    t.world.destroy(t.object("target"));
    t.run(1.0f);
    EXPECT_EQ(t.world.findById("target"), nullptr);
    EXPECT_TRUE(log::entries().empty());
}

TEST(setPassiveOnAwake, SwitchesItselfOffOnceAfterTheDuration) {
    TestWorld t;
    t.load(switchScene({}, {{"type", "setPassiveOnAwake"}, {"duration", 2.0f}}));
    GameObject& self = t.object("switch");
    t.run(1.95f);
    EXPECT_TRUE(self.activeSelf());
    t.run(0.1f);
    EXPECT_FALSE(self.activeSelf());
    // The 5 s that follow are well beyond the 2 s duration, so a repeated wait would have switched
    // the object off again.
    self.setActive(true);
    t.run(5.0f);
    EXPECT_TRUE(self.activeSelf()) << "a later activation does not repeat it";
}

TEST(setPassiveOnAwake, AWaitCutShortByDeactivationIsNotRepeated) {
    TestWorld t;
    t.load(switchScene({}, {{"type", "setPassiveOnAwake"}, {"duration", 1.0f}}));
    GameObject& self = t.object("switch");
    t.run(0.5f);
    self.setActive(false);
    // This frame lets the world run once while the object is inactive, before it is switched on
    // again.
    t.frames(1);
    self.setActive(true);
    t.run(3.0f);
    EXPECT_TRUE(self.activeSelf());
}

TEST(setPassiveOnAwake, ItsDefaultDurationSwitchesItOffOnTheNextFrame) {
    TestWorld t;
    t.load(switchScene({}, {{"type", "setPassiveOnAwake"}}));
    t.frames(1);
    EXPECT_TRUE(t.object("switch").activeSelf());
    t.frames(1);
    EXPECT_FALSE(t.object("switch").activeSelf());
}

TEST(setPassiveOnStart, SwitchesItselfOffTheDurationAfterEveryActivation) {
    TestWorld t;
    t.load(switchScene({}, {{"type", "setPassiveOnStart"}}));
    GameObject& self = t.object("switch");
    // One frame starts the component first, so that the times below count from its activation.
    t.frames(1);
    t.run(0.95f);
    EXPECT_TRUE(self.activeSelf()) << "active until 1 s";
    t.run(0.1f);
    EXPECT_FALSE(self.activeSelf()) << "inactive at 1 s";
    // The runs add up to 0.95 + 0.1 + 3.95 = 5 s, the moment named in the messages below.
    t.run(3.95f);
    self.setActive(true);
    t.frames(1);
    t.run(0.95f);
    EXPECT_TRUE(self.activeSelf()) << "reactivated at 5 s, active until 6 s";
    t.run(0.1f);
    EXPECT_FALSE(self.activeSelf()) << "inactive at 6 s";
}

TEST(setPassiveOnStart, AShorterDurationSetDuringAWaitEndsItSooner) {
    TestWorld t;
    t.load(switchScene({}, {{"type", "setPassiveOnStart"}, {"duration", 3.0f}}));
    GameObject& self = t.object("switch");
    t.frames(1);
    t.run(0.5f);
    // The change comes 0.5 s into a 3 s wait. The object is still active at 1.45 s and inactive at
    // 1.55 s, so the new 1 s counts from the change and not from the activation.
    self.getComponent<progress::setPassiveOnStart>()->duration = 1.0f;
    t.run(0.95f);
    EXPECT_TRUE(self.activeSelf());
    t.run(0.1f);
    EXPECT_FALSE(self.activeSelf()) << "the wait started with the shorter duration ends first";
}

} // namespace
} // namespace hari::test
