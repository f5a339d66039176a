/*
 * Tests the clue counter: its text, the threshold that opens the exit, and the count kept in the
 * preferences. The helpers build a scene around one SetClues component, send it ClueCollected
 * messages and read the result from the text and from the active state of four exit objects. Each
 * scene gets one frame to start before it is checked or sent a clue. Loading a second scene into
 * the same world keeps the preferences, which is how the return of a count is tested.
 */
#include "support/TestWorld.h"

#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

// These are object ids and also the names of the SetClues fields that refer to them, so both must
// change together.
const std::vector<std::string> exitIds{"locked", "lockedUI", "unlock", "unlockUI"};

// Takes the component's settings by value and completes them, so a test names only what differs
// from the defaults.
nlohmann::json clueScene(nlohmann::json counter = nlohmann::json::object()) {
    counter["type"] = "SetClues";
    // A key holding null counts as present, which lets a test leave the text unset on purpose.
    if (!counter.contains("clueCountText"))
        counter["clueCountText"] = "#counter";
    nlohmann::json objects = {{{"id", "counter"}, {"components", {{{"type", "Text"}}}}},
                              {{"id", "locked"}},
                              {{"id", "lockedUI"}},
                              {{"id", "unlock"}, {"active", false}},
                              {{"id", "unlockUI"}, {"active", false}}};
    for (const std::string& id : exitIds)
        counter[id] = "#" + id;
    objects.push_back({{"id", "clues"}, {"components", {counter}}});
    return {{"objects", objects}};
}

std::string counterText(TestWorld& t) { return t.object("counter").getComponent<Text>()->text; }

// True only when all four objects have switched. A half-open exit gives false, the same as a shut
// one.
bool exitOpen(TestWorld& t) {
    return !t.object("locked").activeSelf() && !t.object("lockedUI").activeSelf() && t.object("unlock").activeSelf() &&
           t.object("unlockUI").activeSelf();
}

void collect(TestWorld& t, int clues) {
    for (int i = 0; i < clues; ++i)
        t.world.sendMessage(t.object("clues"), "ClueCollected");
}

TEST(SetClues, ShowsTheCountAndOpensTheExitAtTheThreshold) {
    struct Case {
        int clues;
        std::string text;
        bool open;
    };
    for (const Case& c : {Case{0, "Clues Found: 0 / 10", false}, Case{9, "Clues Found: 9 / 10", false},
                          Case{10, "Clues Found: 10 / 10", true}, Case{11, "Clues Found: 11 / 10", true}}) {
        TestWorld t;
        t.load(clueScene());
        t.frames(1);
        collect(t, c.clues);
        EXPECT_EQ(counterText(t), c.text);
        EXPECT_EQ(exitOpen(t), c.open) << c.clues << " clues";
        // exitOpen alone cannot tell shut from half open, so the locked pair is also checked one
        // by one.
        EXPECT_TRUE(t.object("locked").activeSelf() == !c.open && t.object("lockedUI").activeSelf() == !c.open)
            << "the exit opens all at once or not at all";
    }
}

TEST(SetClues, EveryClueAfterTheThresholdRunsTheExitAgain) {
    TestWorld t;
    // Starts at 2 of 3, so one clue reaches the threshold and the next one passes it.
    t.load(clueScene({{"cluesCollected", 2}, {"cluesToCollect", 3}}));
    t.frames(1);
    EXPECT_EQ(counterText(t), "Clues Found: 2 / 3");
    collect(t, 1);
    EXPECT_TRUE(exitOpen(t));
    // Puts the lock back by hand. The clue that makes 4 of 3 must remove it again, so the exit
    // runs at or above the threshold and not just on reaching it.
    t.object("locked").setActive(true);
    collect(t, 1);
    EXPECT_FALSE(t.object("locked").activeSelf());
    EXPECT_EQ(counterText(t), "Clues Found: 4 / 3");
}

TEST(SetClues, KeepsTheCountInItsKeySoTheCluesAndTheOpenExitComeBack) {
    struct Case {
        int clues;
        std::string text;
        bool open;
    };
    for (const Case& c : {Case{2, "Clues Found: 2 / 3", false}, Case{3, "Clues Found: 3 / 3", true}}) {
        TestWorld t;
        t.load(clueScene({{"cluesToCollect", 3}}));
        t.frames(1);
        collect(t, c.clues);
        EXPECT_EQ(t.world.prefs().getInt("Clue"), c.clues);
        // Same world, new scene: the objects are fresh and locked, and only the preferences carry
        // the count over.
        t.load(clueScene({{"cluesToCollect", 3}}));
        t.frames(1);
        EXPECT_EQ(counterText(t), c.text);
        // With 3 of 3 stored the exit is open after the first frame, without another clue.
        EXPECT_EQ(exitOpen(t), c.open) << c.clues << " clues found before";
        collect(t, 1);
        EXPECT_EQ(t.world.prefs().getInt("Clue"), c.clues + 1) << "the count goes on from the stored one";
    }
}

TEST(SetClues, AStartCountTheSceneSetsWaitsForAClueAndNothingIsStoredUntilOne) {
    TestWorld t;
    t.load(clueScene({{"cluesCollected", 3}, {"cluesToCollect", 3}, {"prefs", "SchoolClues"}}));
    t.frames(1);
    EXPECT_EQ(counterText(t), "Clues Found: 3 / 3");
    // Unlike a stored count, a starting count that already meets the threshold does not open the
    // exit by itself.
    EXPECT_FALSE(exitOpen(t));
    // Looks at the whole store, so a value written under the default key "Clue" would fail too.
    EXPECT_TRUE(t.world.prefs().all().empty());
    collect(t, 1);
    EXPECT_EQ(t.world.prefs().getInt("SchoolClues"), 4) << "the key is the one the scene names";
}

TEST(SetClues, WorksWithoutExitObjects) {
    TestWorld t;
    // Written out in full because clueScene would fill in the four exit references.
    t.load({{"objects",
             {{{"id", "counter"}, {"components", {{{"type", "Text"}}}}},
              {{"id", "clues"},
               {"components", {{{"type", "SetClues"}, {"clueCountText", "#counter"}, {"cluesToCollect", 1}}}}}}}});
    t.frames(1);
    // Two clues with a threshold of 1 run the exit step twice with nothing to switch.
    collect(t, 2);
    EXPECT_EQ(counterText(t), "Clues Found: 2 / 1");
    EXPECT_FALSE(logged(log::Level::Error, "SetClues"));
}

TEST(SetClues, WithoutItsTextReportsAnErrorAndKeepsTheExitShut) {
    TestWorld t;
    t.load(clueScene({{"clueCountText", nullptr}, {"cluesToCollect", 1}}));
    t.frames(1);
    EXPECT_TRUE(logged(log::Level::Error, "clueCountText is not set"));
    // Reaches the threshold of 1, so only the missing text can be what keeps the exit shut.
    collect(t, 1);
    EXPECT_FALSE(exitOpen(t));
}

} // namespace
} // namespace hari::test
