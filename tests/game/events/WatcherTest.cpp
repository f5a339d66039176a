/*
 * Drives the SpawnCondition and SpawnConditionBool watchers, the first comparing a number set
 * through variable(), the second a flag set through flag(). The tests put a watcher beside one
 * target with startWatcher, then alter those values or step frames as needed. Results are read
 * from the target's active state, from the number of "Thing(Clone)" objects and from flag 9, which
 * tells that the message was answered. The values are global, so a loop that expects flag 9 to
 * stay clear must reset them before each case.
 */
#include "game/events/EventSceneFixture.h"

#include <functional>

namespace hari::test {
namespace {

using json = nlohmann::json;

// Counts by exact name and leaves out inactive objects, so a clone that exists but is switched off
// does not count.
int countNamed(World& world, const std::string& name) {
    int n = 0;
    for (const auto& o : world.objects())
        n += o->name == name && o->activeInHierarchy() ? 1 : 0;
    return n;
}

class SpawnWatchers : public EventScene {
protected:
    // The watcher "watcher" at (2, 0, 0) and its target "thing", a probe event that a message
    // "ActivateEvent" makes set flag 9.
    void startWatcher(json watcher, bool thingActive = true) {
        // The name is set because clones are counted as "Thing(Clone)"; the id "thing" is what
        // "#thing" in the watchers refers to.
        json thing = probeObject(9, "thing");
        thing["name"] = "Thing";
        thing["active"] = thingActive;
        start({thing, {{"id", "watcher"}, {"name", "Watcher"}, {"position", {2, 0, 0}}, {"components", {watcher}}}});
    }
};

TEST_F(SpawnWatchers, SpawnConditionActsByItsComparisonOnStart) {
    struct Case {
        std::string condition;
        int value;
        bool pass;
    };
    // The stored variable is the left operand and conditionValue the right: with 3 stored,
    // LessOrEqual 2 asks 3 <= 2 and fails, while Less 4 asks 3 < 4 and passes.
    for (const Case& c : {Case{"GreaterOrEqual", 3, true}, Case{"Greater", 3, false}, Case{"Equal", 3, true},
                          Case{"LessOrEqual", 2, false}, Case{"Less", 4, true}, Case{"NotEqual", 3, false}}) {
        SCOPED_TRACE(c.condition);
        // Flag 9 left true by the passing first case would make the failing second one look as if
        // it had sent its message.
        resetEventGlobals();
        variable(5) = 3;
        startWatcher({{"type", "SpawnCondition"},
                      {"varId", 5},
                      {"conditionValue", c.value},
                      {"condition", c.condition},
                      {"targetObject", "#thing"},
                      {"eventAction", "Disable"},
                      {"sendMsgPass", "ActivateEvent"}});
        EXPECT_EQ(t.object("thing").activeSelf(), !c.pass);
        EXPECT_EQ(flag(9), c.pass) << "the message goes out before the switch";
    }
}

TEST_F(SpawnWatchers, EachActionOnAPass) {
    struct Case {
        std::string action;
        bool thingActiveBefore;
        std::function<void(TestWorld&)> check;
    };
    const std::vector<Case> cases{
        {"Spawn", true,
         [](TestWorld& t) {
             EXPECT_EQ(countNamed(t.world, "Thing(Clone)"), 1);
             EXPECT_TRUE(events::EventSetting::globalBoolean[9]);
         }},
        {"Enable", false,
         [](TestWorld& t) {
             EXPECT_TRUE(t.object("thing").activeSelf());
             EXPECT_TRUE(events::EventSetting::globalBoolean[9]) << "enabled before the message";
         }},
        {"Delete", true, [](TestWorld& t) { EXPECT_EQ(t.world.findById("thing"), nullptr); }},
        {"None", true,
         [](TestWorld& t) {
             EXPECT_TRUE(t.object("thing").activeSelf());
             EXPECT_TRUE(events::EventSetting::globalBoolean[9]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        resetEventGlobals();
        flag(3) = true;
        startWatcher({{"type", "SpawnConditionBool"},
                      {"boolId", 3},
                      {"targetObject", "#thing"},
                      {"eventAction", c.action},
                      {"sendMsgPass", "ActivateEvent"}},
                     c.thingActiveBefore);
        t.frames(1);
        c.check(t);
    }
}

TEST_F(SpawnWatchers, KeepUpdateWithoutStoppingActsOnEveryPassingFrame) {
    // condition and eventAction are left to their defaults, which here pass at 1, fail at 0 and
    // spawn.
    startWatcher({{"type", "SpawnCondition"},
                  {"varId", 1},
                  {"conditionValue", 1},
                  {"targetObject", "#thing"},
                  {"keepUpdate", true},
                  {"checkFromStart", false},
                  {"stopCheckingWhenPass", false}});
    EXPECT_EQ(countNamed(t.world, "Thing(Clone)"), 0);
    variable(1) = 1;
    t.frames(3);
    // One clone for each of the three frames that passed; the two failing frames below add none
    // and take none away.
    EXPECT_EQ(countNamed(t.world, "Thing(Clone)"), 3);
    variable(1) = 0;
    t.frames(2);
    EXPECT_EQ(countNamed(t.world, "Thing(Clone)"), 3);
}

TEST_F(SpawnWatchers, StopCheckingAndDestroyWhenPass) {
    startWatcher({{"type", "SpawnConditionBool"},
                  {"boolId", 2},
                  {"targetObject", "#thing"},
                  {"keepUpdate", true},
                  {"destroyWhenPass", true}});
    EXPECT_EQ(countNamed(t.world, "Thing(Clone)"), 0);
    flag(2) = true;
    t.frames(3);
    EXPECT_EQ(countNamed(t.world, "Thing(Clone)"), 1) << "one pass, then it stops";
    EXPECT_EQ(t.world.findById("watcher"), nullptr);
}

TEST_F(SpawnWatchers, SpawnConditionBoolDisablesItsTargetOnAFailWhenAsked) {
    startWatcher({{"type", "SpawnConditionBool"},
                  {"boolId", 2},
                  {"condition", true},
                  {"targetObject", "#thing"},
                  {"eventAction", "Enable"},
                  {"keepUpdate", true},
                  {"disableWhenFail", true},
                  {"stopCheckingWhenPass", false}});
    // The flag starts false, so the first check fails and switches the active target off. Checking
    // has to go on after the pass in the middle for the last fail to be acted on.
    EXPECT_FALSE(t.object("thing").activeSelf());
    flag(2) = true;
    t.frames(1);
    EXPECT_TRUE(t.object("thing").activeSelf());
    flag(2) = false;
    t.frames(1);
    EXPECT_FALSE(t.object("thing").activeSelf());
}

TEST_F(SpawnWatchers, AnIndexOutsideTheTablesIsLoggedAndStopsTheWatcher) {
    for (const json& watcher : {json{{"type", "SpawnCondition"}, {"varId", 999}, {"keepUpdate", true}},
                                json{{"type", "SpawnConditionBool"}, {"boolId", -1}, {"keepUpdate", true}}}) {
        SCOPED_TRACE(watcher.dump());
        // Cleared so that the second case cannot pass on the first one's errors.
        log::clear();
        json w = watcher;
        // A target that exists leaves the index as the reason for the error.
        w["targetObject"] = "#thing";
        startWatcher(w);
        t.frames(2);
        EXPECT_TRUE(logged(log::Level::Error, "'Watcher'"));
        EXPECT_TRUE(logged(log::Level::Error, "outside the event"));
        EXPECT_EQ(countNamed(t.world, "Thing(Clone)"), 0);
    }
}

} // namespace
} // namespace hari::test
