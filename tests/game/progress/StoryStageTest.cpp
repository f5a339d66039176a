/*
 * Tests components that switch story objects by a stored day, chapter, level or flag, and
 * components that write such values. Most tests pass a scene to statesAfterStart, which stores the
 * key, runs one frame in a world of its own and returns the active flags. Tests that send messages
 * or look at preferences keep their own TestWorld, since they need it after the start. Objects are
 * usually authored active, so an all-true result means that the component changed nothing.
 */
#include "support/TestWorld.h"

#include <optional>
#include <string>
#include <vector>

namespace hari::test {
namespace {

// Active objects `ids` (or inactive ones where `startActive` says so) and one object holding
// `component`.
nlohmann::json switchScene(const std::vector<std::string>& ids, const nlohmann::json& component,
                           bool startActive = true) {
    // All listed objects share one authored state. Passing false suits tests that expect an object
    // to be shown, because a true flag then has to come from the component.
    nlohmann::json objects = nlohmann::json::array();
    for (const std::string& id : ids)
        objects.push_back({{"id", id}, {"active", startActive}});
    objects.push_back({{"id", "switch"}, {"components", {component}}});
    return {{"objects", objects}};
}

std::vector<bool> activeStates(TestWorld& t, const std::vector<std::string>& ids) {
    std::vector<bool> states;
    for (const std::string& id : ids)
        states.push_back(t.object(id).activeSelf());
    return states;
}

// Runs the first frame of `scene` with `key` = `value` stored (absent when value is null).
std::vector<bool> statesAfterStart(const nlohmann::json& scene, const std::vector<std::string>& ids,
                                   const std::string& key, std::optional<int> value) {
    // The world lives only for this call, so no preference can carry over from one table row to
    // the next.
    TestWorld t;
    if (value)
        t.world.prefs().setInt(key, *value);
    t.load(scene);
    t.frames(1);
    return activeStates(t, ids);
}

const std::vector<std::string> days{"d0", "d1", "d2", "d3", "d4"};

// Connects field day<i> to object d<i> and leaves the hari fields at their defaults unless the
// caller sets them. The rows of the next test fit defaults equal to the index, 0 to 4.
nlohmann::json episode(nlohmann::json settings = nlohmann::json::object()) {
    settings["type"] = "SetEpisode";
    for (std::size_t i = 0; i < days.size(); ++i)
        settings["day" + std::to_string(i)] = "#" + days[i];
    return settings;
}

TEST(SetEpisode, ShowsTheEpisodeOfTheDayAndTheFirstAgainAfterTheLast) {
    using S = std::vector<bool>;
    struct Case {
        int day;
        S states;
    };
    // Day -1 matches no episode and is not after the last, so all five objects keep their authored
    // state.
    const S none{true, true, true, true, true};
    for (const Case& c : {Case{-1, none}, Case{0, {true, false, false, false, false}},
                          Case{1, {false, true, false, false, false}}, Case{2, {false, false, true, false, false}},
                          Case{3, {false, false, false, true, false}}, Case{4, {false, false, false, false, true}},
                          Case{5, {true, false, false, false, false}}, Case{40, {true, false, false, false, false}}})
        EXPECT_EQ(statesAfterStart(switchScene(days, episode()), days, "Day", c.day), c.states) << "day " << c.day;
}

TEST(SetEpisode, EarlierDaysWinTiesAndOnlyDaysAfterTheLastFallBack) {
    // With hari3 set to 1, day 1 fits both hari1 and hari3. The expected d1 shows that the lower
    // index is taken.
    const nlohmann::json tie = episode({{"hari3", 1}});
    EXPECT_EQ(statesAfterStart(switchScene(days, tie), days, "Day", 1),
              (std::vector<bool>{false, true, false, false, false}));
    // With a late last day, a day between the others and the last matches nothing.
    const nlohmann::json late = episode({{"hari4", 10}});
    EXPECT_EQ(statesAfterStart(switchScene(days, late), days, "Day", 7), (std::vector<bool>(5, true)));
    // Day 11 is greater than hari4, now 10, so the first episode returns. Day 7 above was past the
    // default last day but not past this one.
    EXPECT_EQ(statesAfterStart(switchScene(days, late), days, "Day", 11),
              (std::vector<bool>{true, false, false, false, false}));
}

TEST(SetEpisode, SkipsUnsetObjects) {
    const nlohmann::json onlyDay2 = {{"type", "SetEpisode"}, {"day2", "#d2"}};
    // The object starts inactive, so its true flag proves that the switch went on past the unset
    // fields before day2.
    EXPECT_EQ(statesAfterStart(switchScene({"d2"}, onlyDay2, false), {"d2"}, "Day", 2), (std::vector<bool>{true}));
    EXPECT_FALSE(logged(log::Level::Error, "SetEpisode"));
}

TEST(SetStory, ShowsTheSecondObjectOnlyOnItsDay) {
    const std::vector<std::string> ids{"l0", "l1"};
    const nlohmann::json story = {{"type", "SetStory"}, {"level0", "#l0"}, {"level1", "#l1"}, {"hari", 2}};
    // Day 3 expects the first object again, so the second one is tied to equality with hari and
    // not to reaching it.
    for (int day : {2, 1, 3, 0}) {
        const bool today = day == 2;
        EXPECT_EQ(statesAfterStart(switchScene(ids, story), ids, "Day", day), (std::vector<bool>{!today, today}))
            << "day " << day;
    }
}

TEST(SetMenu, PicksOneOfTwoForZeroAndOneAndLeavesOtherValuesAlone) {
    const std::vector<std::string> ids{"l0", "l1"};
    const nlohmann::json menu = {{"type", "SetMenu"}, {"level0", "#l0"}, {"level1", "#l1"}};
    struct Case {
        std::optional<int> chapter;
        std::vector<bool> states;
    };
    // An absent key acts like 0. Values 2 and -1 are neither of the two choices, so both objects
    // stay active.
    for (const Case& c : {Case{std::nullopt, {true, false}}, Case{0, {true, false}}, Case{1, {false, true}},
                          Case{2, {true, true}}, Case{-1, {true, true}}})
        EXPECT_EQ(statesAfterStart(switchScene(ids, menu), ids, "Chapter1", c.chapter), c.states)
            << "chapter " << c.chapter.value_or(-99);
}

TEST(SetLevel, ShowsOnlyTheStoredStageAndLeavesOtherValuesAlone) {
    const std::vector<std::string> ids{"l0", "l1", "l2", "l3"};
    const nlohmann::json level = {
        {"type", "SetLevel"}, {"level0", "#l0"}, {"level1", "#l1"}, {"level2", "#l2"}, {"level3", "#l3"}};
    for (int value = 0; value < 4; ++value) {
        std::vector<bool> expected(4, false);
        expected[static_cast<std::size_t>(value)] = true;
        EXPECT_EQ(statesAfterStart(switchScene(ids, level), ids, "Level", value), expected) << "level " << value;
    }
    // These values lie just outside 0 to 3 on either side and must leave all four objects as
    // authored.
    for (int value : {4, -1})
        EXPECT_EQ(statesAfterStart(switchScene(ids, level), ids, "Level", value), std::vector<bool>(4, true))
            << "level " << value;
}

TEST(DataCorrupt, ShowsItsObjectOnlyWhenTheValueExceedsCinta) {
    struct Case {
        int cinta;
        std::optional<int> saved;
        bool shown;
    };
    // The comparison is strict: 1 against cinta 1 stays hidden, 2 is shown. An absent key reads as
    // 0, which does not exceed a cinta of 0.
    for (const Case& c :
         {Case{0, std::nullopt, false}, Case{0, 1, true}, Case{1, 1, false}, Case{1, 2, true}, Case{0, -3, false}}) {
        const nlohmann::json corrupt = {{"type", "DataCorrupt"}, {"muncul", "#warning"}, {"cinta", c.cinta}};
        EXPECT_EQ(statesAfterStart(switchScene({"warning"}, corrupt, false), {"warning"}, "Saved", c.saved),
                  std::vector<bool>{c.shown})
            << "cinta " << c.cinta << ", saved " << c.saved.value_or(-99);
    }
}

TEST(FriendDeath, HidesTheFriendOnlyWhenTheFlagIsOne) {
    const nlohmann::json death = {{"type", "FriendDeath"}, {"fren", "#friend"}};
    // Flag 2 keeps the friend visible, so the test is for exactly 1 and not for any non-zero
    // value.
    for (int flag : {1, 2, 0})
        EXPECT_EQ(statesAfterStart(switchScene({"friend"}, death), {"friend"}, "VellaniDeath", flag),
                  std::vector<bool>{flag != 1})
            << "flag " << flag;
}

TEST(FriendDeath, MatiWritesSetToWhichHidesTheFriendNextTimeOnlyWhenItIsOne) {
    for (int setTo : {2, 1}) {
        TestWorld t;
        const nlohmann::json scene =
            switchScene({"friend"}, {{"type", "FriendDeath"}, {"fren", "#friend"}, {"setTo", setTo}});
        t.load(scene);
        t.frames(1);
        t.world.sendMessage(t.object("switch"), "Mati");
        EXPECT_EQ(t.world.prefs().getInt("VellaniDeath"), setTo);
        EXPECT_TRUE(t.object("friend").activeSelf()) << "the flag is read when the scene starts";
        // The second load happens in the same world because the preference written by Mati has to
        // survive it; only this new start reads the flag.
        t.load(scene);
        t.frames(1);
        EXPECT_EQ(t.object("friend").activeSelf(), setTo != 1) << "setTo " << setTo;
    }
}

TEST(SetPref, WritesItsValueWhenItStarts) {
    TestWorld t;
    t.load({{"objects",
             {{{"id", "writers"},
               {"components", {{{"type", "SetPref"}}, {{"type", "SetPref"}, {"prefs", "Time"}, {"setTo", 3}}}}}}}});
    // Loading alone writes nothing; the value appears with the first frame. The first component
    // has no settings and so uses its defaults, Dress and 1.
    EXPECT_FALSE(t.world.prefs().hasKey("Dress"));
    t.frames(1);
    EXPECT_EQ(t.world.prefs().getInt("Dress"), 1);
    EXPECT_EQ(t.world.prefs().getInt("Time"), 3);
}

TEST(SetPrefButton, WritesItsValueOnlyWhenAsked) {
    TestWorld t;
    // A stored 4 differs from the default 1 that the button writes, so a write at the start would
    // be noticed.
    t.world.prefs().setInt("Outfit", 4);
    t.load({{"objects", {{{"id", "button"}, {"components", {{{"type", "SetPrefButton"}}}}}}}});
    t.frames(1);
    EXPECT_EQ(t.world.prefs().getInt("Outfit"), 4);
    t.world.sendMessage(t.object("button"), "SetPref");
    EXPECT_EQ(t.world.prefs().getInt("Outfit"), 1);
}

} // namespace
} // namespace hari::test
