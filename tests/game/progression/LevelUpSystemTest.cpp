/*
 * Checks how LevelUpSystem turns experience into levels, and how it keeps its slider, its texts
 * and the store in step. Bar only prepares the scene in its constructor; start() loads it, so a
 * test can fill the store in between. Most tests then call GainExperience and compare the
 * component with the widgets, the saved keys and the log. The last two tests leave Bar aside: one
 * hands the scene loader a value it must refuse, the other presses the button in the bundled club
 * scene.
 */
#include "support/SceneFolderWorld.h"
#include "support/TestWorld.h"

#include "engine/ui/Text.h"
#include "game/progression/LevelUpSystem.h"

#include <limits>

namespace hari::test {
namespace {

using nlohmann::json;
using progression::LevelUpSystem;

// A levelled bar "levels" with its level text, bar and experience text.
struct Bar {
    // `fields` is merged over the defaults, so it can add a setting or replace one, and a null
    // expSlider takes the slider reference away. `withExpText` set to false leaves the expText key
    // out altogether.
    explicit Bar(json fields = json::object(), bool withExpText = true) {
        json bar = {{"type", "LevelUpSystem"}, {"lvText", "#level"}, {"expSlider", "#bar"}};
        if (withExpText)
            bar["expText"] = "#exp";
        bar.update(fields);
        scene = {{"objects",
                  {{{"id", "levels"}, {"components", {bar}}},
                   {{"id", "level"}, {"components", {{{"type", "Text"}, {"text", "?"}}}}},
                   {{"id", "bar"}, {"components", {{{"type", "Slider"}}}}},
                   {{"id", "exp"}, {"components", {{{"type", "Text"}}}}}}}};
    }
    // Values meant to be found as saved data must be in the store before this call, because the
    // component reads them when it starts.
    void start() {
        t.load(scene);
        t.frames(1);
    }

    LevelUpSystem& levels() { return *t.object("levels").getComponent<LevelUpSystem>(); }
    std::string text(const std::string& id) { return t.object(id).getComponent<Text>()->text; }
    const Slider& bar() { return *t.object("bar").getComponent<Slider>(); }
    // Returns -1 for a key that was never written, which tests use to show that no save took
    // place.
    int stored(const std::string& key) { return t.world.prefs().getInt(key, -1); }

    TestWorld t;
    json scene;
};

TEST(LevelUpSystem, StartsFromTheStoreOrFromItsDefaults) {
    {
        Bar b;
        b.start();
        EXPECT_EQ(b.levels().level, 1);
        EXPECT_EQ(b.bar().value(), 0.0f);
        EXPECT_EQ(b.bar().maxValue(), 100.0f);
        EXPECT_EQ(b.text("exp"), "EXP: 0%");
        EXPECT_EQ(b.text("level"), "?") << "the scene's text stays";
        EXPECT_TRUE(logged(log::Level::Info, "No saved data found, starting with default values."));
    }
    {
        Bar b;
        b.t.world.prefs().setInt("PlayerLevel", 3);
        b.t.world.prefs().setInt("PlayerExp", 40);
        b.start();
        EXPECT_EQ(b.levels().level, 3);
        EXPECT_EQ(b.bar().value(), 40.0f);
        EXPECT_EQ(b.text("exp"), "EXP: 40%");
        EXPECT_EQ(b.text("level"), "3");
        EXPECT_FALSE(logged(log::Level::Info, "No saved data found"));
    }
}

TEST(LevelUpSystem, GainsCarryOverWholeBarsAndStoreEachLevelUp) {
    Bar b;
    b.start();
    // 250 fills two bars of 100 and leaves 50, so the level goes from 1 to 3.
    b.levels().GainExperience(250);
    EXPECT_EQ(b.levels().level, 3);
    EXPECT_EQ(b.levels().currentExp, 50.0f);
    EXPECT_EQ(b.bar().value(), 50.0f);
    EXPECT_EQ(b.text("exp"), "EXP: 50") << "a level-up writes no percent sign";
    EXPECT_EQ(b.text("level"), "3");
    EXPECT_EQ(b.stored("PlayerLevel"), 3);
    EXPECT_EQ(b.stored("PlayerExp"), 50);
    EXPECT_EQ(b.stored("PlayerMaxHealth"), 100);
    EXPECT_EQ(b.stored("PlayerMaxStamina"), 100);
    // Counts exact matches of the save message: two bars filled one after the other mean two
    // saves.
    int saves = 0;
    for (const log::Entry& e : log::entries())
        saves += e.text == "Player data saved!";
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(logged(log::Level::Info, "Level Up! New Level: 2"));
    EXPECT_TRUE(logged(log::Level::Info, "Level Up! New Level: 3"));
}

TEST(LevelUpSystem, AGainShortOfTheBarAddsTheFramesExtraFill) {
    Bar b;
    b.start();
    b.levels().GainExperience(10);
    // The extra fill equals the length of one frame, 1/60, so a gain of 10 gives about 10.017. The
    // text still reads 10%.
    EXPECT_NEAR(b.levels().currentExp, 10.0f + 1.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(b.bar().value(), b.levels().currentExp, 1e-6f);
    EXPECT_EQ(b.text("exp"), "EXP: 10%");
    EXPECT_FALSE(b.t.world.prefs().hasKey("PlayerLevel")) << "nothing is stored short of a level-up";

    // 10 + 89 with two extra fills is about 99.03, just below the 100 that would bring a level.
    b.levels().GainExperience(89);
    EXPECT_EQ(b.levels().level, 1);
    EXPECT_NEAR(b.levels().currentExp, 99.0f + 2.0f / 60.0f, 1e-3f);

    b.levels().GainExperience(-500);
    EXPECT_LT(b.levels().currentExp, 0.0f) << "negative gains are taken, no level is lost";
    EXPECT_EQ(b.levels().level, 1);
}

TEST(LevelUpSystem, AnExactBarSkipsTheExtraFill) {
    Bar b;
    b.start();
    // The gain fills the bar with nothing left over, and no extra fill is added after the
    // level-up. That is why exact comparison with zero works here, while the gains short of a bar
    // need a tolerance.
    b.levels().GainExperience(100);
    EXPECT_EQ(b.levels().level, 2);
    EXPECT_EQ(b.levels().currentExp, 0.0f);
    EXPECT_EQ(b.bar().value(), 0.0f);
}

TEST(LevelUpSystem, LargeGainsLevelUpInOneLineAndOneSaveAndTheLevelStopsAtTheIntegersLimit) {
    constexpr int most = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        int storedLevel, storedExp, gain;
        int levelAfter;
        float expAfter;
        const char* line;
        // Number of "Level Up!" lines expected, which is also the number of saves expected.
        int lines;
        // Whether the gain exceeds the 100 bars one call may fill, in which case the remainder is
        // discarded with a warning.
        bool dropped;
    };
    // 1150 is 11 bars and 50, so level 1 becomes 12 with a single line. The two oversized gains
    // stop at 100 bars, 1 to 101 and 3 to 103, and keep no rest. At the largest level, 250 still
    // uses up two bars, logged one at a time, and leaves 50 while the level stays put. From five
    // below the limit, 5000 uses up all 50 bars although the level can rise by only five.
    const Case cases[] = {
        {"eleven bars and a half", 1, 0, 1150, 12, 50.0f, "Level Up! 11 levels at once. New Level: 12", 1, false},
        {"the largest gain", 1, 0, most, 101, 0.0f, "Level Up! 100 levels at once. New Level: 101", 1, true},
        {"a gain of one onto the largest stored experience", 3, most, 1, 103, 0.0f,
         "Level Up! 100 levels at once. New Level: 103", 1, true},
        {"the largest level", most, 0, 250, most, 50.0f, "Level Up! New Level: 2147483647", 2, false},
        {"many levels onto nearly the largest", most - 5, 0, 5000, most, 0.0f,
         "Level Up! 50 levels at once. New Level: 2147483647", 1, false},
    };
    for (const Case& c : cases) {
        Bar b;
        // Both values go in before start(), so the component begins from them and not from its
        // defaults.
        b.t.world.prefs().setInt("PlayerLevel", c.storedLevel);
        b.t.world.prefs().setInt("PlayerExp", c.storedExp);
        b.start();
        b.levels().GainExperience(c.gain);
        EXPECT_EQ(b.levels().level, c.levelAfter) << c.what;
        EXPECT_EQ(b.levels().currentExp, c.expAfter) << c.what;
        EXPECT_EQ(b.stored("PlayerLevel"), c.levelAfter) << c.what;
        EXPECT_EQ(b.stored("PlayerExp"), static_cast<int>(c.expAfter)) << c.what;
        EXPECT_EQ(b.text("level"), std::to_string(c.levelAfter)) << c.what;
        EXPECT_TRUE(logged(log::Level::Info, c.line)) << c.what;
        int lines = 0, saves = 0;
        for (const log::Entry& e : log::entries()) {
            lines += e.text.starts_with("Level Up!");
            saves += e.text == "Player data saved!";
        }
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(saves, c.lines) << c.what << ": a gain of many bars saves once";
        // The warning names 2147483648 in both oversized cases because a float cannot hold
        // 2147483647: the nearest value is one higher, and adding 1 to that changes nothing.
        EXPECT_EQ(logged(log::Level::Warning,
                         "LevelUpSystem on 'levels': 2147483648 experience is more than the 100 bars "
                         "one gain may fill"),
                  c.dropped)
            << c.what;
    }
}

TEST(LevelUpSystem, MissingWidgetsStopAtTheStepThatNeedsThem) {
    {
        Bar b(json::object(), false);
        b.start();
        b.levels().GainExperience(100);
        EXPECT_EQ(b.levels().level, 2) << "no experience text: the text steps are skipped";
        EXPECT_EQ(b.stored("PlayerLevel"), 2);
    }
    {
        Bar b(json{{"expSlider", nullptr}});
        b.start();
        EXPECT_TRUE(logged(log::Level::Error, "LevelUpSystem on 'levels': expSlider is not set"));
        // 150 is enough for one level, so the gain reaches the step that needs the slider. The
        // level is raised before that step and saved after it, which leaves the store without the
        // key.
        b.levels().GainExperience(150);
        EXPECT_EQ(b.levels().level, 2) << "the level counted before the bar was needed";
        EXPECT_EQ(b.stored("PlayerLevel"), -1) << "the save comes after the bar";
    }
}

TEST(LevelUpSystem, ABarOfNothingIsRefusedByTheScene) {
    TestWorld t;
    SceneLoader loader(t.world, [](std::string_view, std::string&) { return nullptr; });
    DataErrors found;
    // A bar of length zero is turned down while the scene data is read, so the load as a whole
    // reports failure.
    EXPECT_FALSE(loader.loadJson(
        {{"objects", {{{"id", "x"}, {"components", {{{"type", "LevelUpSystem"}, {"maxExp", 0}}}}}}}}, "test", found));
    const std::vector<std::string> errors = found.lines();
    // Has to stop the test on a mismatch, because errors[0] is read right after it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("LevelUpSystem.maxExp"), std::string::npos) << errors[0];
}

// The club's Dance! button as a player presses it: the dance level it shows only ever rises,
// and the experience line follows each press.
TEST(LevelUpSystem, TheClubsDanceCounterOnlyGoesUp) {
    SceneFolderWorld club(bundledScenes(), "Clubbing");
    club.frames(2);
    const auto shown = [&](const std::string& id) { return club.object(id).getComponent<Text>()->text; };
    // Starts with the level shown before the first press, so `levels` ends up with ten entries and
    // `exps` with nine: levels[4] and exps[3] both belong to the fourth press.
    std::vector<std::string> levels{shown("danceLevel")};
    std::vector<std::string> exps;
    for (int press = 0; press < 9; ++press) {
        club.click("danceButton");
        club.frames(1);
        levels.push_back(shown("danceLevel"));
        exps.push_back(shown("danceExp"));
    }
    // Each press is worth a quarter of the bar, so the level rises on the fourth and the eighth
    // press.
    EXPECT_EQ(levels, (std::vector<std::string>{"1", "1", "1", "1", "2", "2", "2", "2", "3", "3"}));
    EXPECT_EQ(exps[2], "EXP: 75%");
    EXPECT_EQ(exps[3], "EXP: 0") << "a level-up shows the carried-over rest";
}

} // namespace
} // namespace hari::test
