/*
 * Exercises the components that change or show the stored money, experience and player level.
 * Counter writes the given values into the store first and only then loads its scene and runs a
 * frame, because some of the components act on the store as they start. After that, call() invokes
 * an operation by name, and the tests compare the store with the label. One test plays the bundled
 * club scene instead, from the tap on a button to the number drawn on the screen.
 */
#include "support/SceneFolderWorld.h"
#include "support/TestWorld.h"

#include "game/progression/Experience.h"
#include "game/progression/SetPlayerLevel.h"

namespace hari::test {
namespace {

using nlohmann::json;

// One counter component on "counter" and a text "label", started once with `stored` in place.
struct Counter {
    Counter(json component, std::map<std::string, int> stored) {
        for (const auto& [key, value] : stored)
            t.world.prefs().setInt(key, value);
        t.load({{"objects",
                 {{{"id", "counter"}, {"components", {component}}},
                  {{"id", "label"}, {"components", {{{"type", "Text"}, {"text", "?"}}}}}}}});
        t.frames(1);
    }
    // The fallback must be a value no test expects, so that a missing key stands out; -1 would not
    // do, since spending below zero really stores it.
    int stored(const std::string& key) { return t.world.prefs().getInt(key, -999); }
    std::string label() { return t.object("label").getComponent<Text>()->text; }
    void call(const std::string& op) {
        for (const auto& part : t.object("counter").components())
            t.world.call(*part, op);
    }

    TestWorld t;
};

TEST(Counters, AddExperienceAddsOnEachStartWhileTheOutfitFlagIsSet) {
    struct Case {
        int costume;
        int expected;
    };
    // Only a flag of exactly 1 adds the 2 on start, giving 7 + 2 = 9. Both 0 and 2 leave 7.
    for (Case c : {Case{1, 9}, Case{0, 7}, Case{2, 7}}) {
        Counter k({{"type", "AddExperience"}, {"addexp", 2}}, {{"Costume1", c.costume}, {"Experience", 7}});
        EXPECT_EQ(k.stored("Experience"), c.expected) << "Costume1 " << c.costume;
        // A direct request ignores the flag and adds 2 in all three cases, for instance 7 to 9
        // with Costume1 at 0.
        k.call("AddExp");
        EXPECT_EQ(k.stored("Experience"), c.expected + 2);
    }
}

TEST(Counters, BuySomethingSpendsOnStartAndOnRequestEvenBelowZero) {
    Counter k({{"type", "BuySomething"}}, {{"Money", 1}});
    EXPECT_EQ(k.stored("Money"), 0);
    k.call("AddExp");
    EXPECT_EQ(k.stored("Money"), -1);
}

TEST(Counters, TheClubsDrinkButtonSpendsFromTheMoneyTheHudShows) {
    SceneFolderWorld club(bundledScenes());
    club.world.prefs().setInt("Money", 20);
    ASSERT_TRUE(club.world.scenes().loadNow("Clubbing"));
    club.frames(2);
    // The placeholder makes a value that was not drawn fail the comparison with a readable text,
    // with no null pointer followed.
    const auto shownMoney = [&] {
        const DrawnItem* money = club.world.drawn.find("gameController.moneyValue");
        return money ? money->text : std::string("(not drawn)");
    };
    EXPECT_EQ(shownMoney(), "15") << "the cover charge at the door";
    const DrawnItem* drink = club.drawnButton("drinkButton");
    ASSERT_NE(drink, nullptr);
    ASSERT_TRUE(drink->takesInput);
    const float x = drink->visible.x + drink->visible.width / 2.0f, y = drink->visible.y + drink->visible.height / 2.0f;
    // Two taps on the middle of the button, 0.2 s apart. Each spends 5, so the 15 left after the
    // cover charge becomes 5.
    club.play(json::array({{{"t", 0.0}, {"tap", {x, y}}}, {{"t", 0.2}, {"tap", {x, y}}}}), 0.4f);
    EXPECT_EQ(club.world.prefs().getInt("Money"), 5);
    EXPECT_EQ(shownMoney(), "5");
}

TEST(Counters, ExperienceShowsTheStoreButCountsItsOwnTally) {
    Counter k({{"type", "Experience"}, {"exps", "#label"}}, {{"Experience", 7}});
    EXPECT_EQ(k.label(), "7");
    // The component's own tally starts at zero and is written over the stored value, so two calls
    // leave 2 in the store and not 7 + 2 = 9.
    k.call("AddExp");
    k.call("AddExp");
    EXPECT_EQ(k.stored("Experience"), 2);
    EXPECT_EQ(k.label(), "7") << "the text is not refreshed";
    EXPECT_TRUE(logged(log::Level::Info, "Game saved!"));
    EXPECT_TRUE(logged(log::Level::Info, "Game normally saved "));
}

TEST(Counters, SetPlayerLevelShowsTheStoredLevelOnlyWhenAsked) {
    Counter k({{"type", "SetPlayerLevel"}, {"lvText", "#label"}}, {{"PlayerLevel", 4}});
    EXPECT_EQ(k.label(), "?") << "nothing happens when it starts";
    k.call("CheckLevel");
    EXPECT_EQ(k.label(), "4");
    // The request also copies the stored level into the component's field, besides showing it.
    EXPECT_EQ(k.t.object("counter").getComponent<progression::SetPlayerLevel>()->level, 4);
}

} // namespace
} // namespace hari::test
