/*
 * Loads small JSON scenes into a TestWorld and checks how the day components read and write the
 * stored "Day" number. The preference store links them: SetDayOne and ChangeDay write the key, and
 * SetStats copies a key into a text object. Stored values are set before the frames that should
 * see them, because components act when the first frame starts them. Later steps arrive as
 * messages or as scene loads.
 */
#include "support/TestWorld.h"

#include "engine/ui/Text.h"
#include "game/progress/SetDayOne.h"
#include "game/progress/SetStats.h"

#include <limits>

namespace hari::test {
namespace {

nlohmann::json textObject() { return {{"id", "dayText"}, {"components", {{{"type", "Text"}}}}}; }

// One object holding the given day components in order, plus the text SetStats writes to.
nlohmann::json dayScene(const nlohmann::json& components) {
    return {{"objects", {textObject(), {{"id", "days"}, {"components", components}}}}};
}

// These three are bare component settings, so every field left out takes its default; array order
// in a scene decides start order.
const nlohmann::json setDayOne = {{"type", "SetDayOne"}};
const nlohmann::json changeDay = {{"type", "ChangeDay"}};
const nlohmann::json setStats = {{"type", "SetStats"}, {"lvText", "#dayText"}};

std::string shownText(TestWorld& t) { return t.object("dayText").getComponent<Text>()->text; }

TEST(SetDayOne, StartsAFreshStoreAtDayOneAndOtherwiseTakesTheStoredDay) {
    {
        TestWorld t;
        t.load(dayScene({setDayOne, setStats}));
        t.frames(1);
        EXPECT_EQ(t.world.prefs().getInt("Day"), 1);
        EXPECT_EQ(shownText(t), "1");
    }
    // The stored 0 matters: a missing key would also read as 0, so only a check for the key itself
    // can tell a fresh store from a saved day 0.
    for (int stored : {4, 0}) {
        TestWorld t;
        t.world.prefs().setInt("Day", stored);
        t.load(dayScene({setDayOne, setStats}));
        t.frames(1);
        EXPECT_EQ(t.world.prefs().getInt("Day"), stored) << "a stored day, even 0, is left alone";
        EXPECT_EQ(t.object("days").getComponent<progress::SetDayOne>()->currentDay, stored);
        EXPECT_EQ(shownText(t), std::to_string(stored));
    }
}

TEST(ChangeDay, AdvancesByOneAtStartSoTheResultDependsOnStartOrderWithSetDayOne) {
    struct Case {
        nlohmann::json components;
        int day;
    };
    // Both cases begin without a stored day. SetDayOne first stores 1 and ChangeDay makes it 2.
    // ChangeDay first turns the missing day, read as 0, into 1, and SetDayOne then leaves that
    // stored 1 alone.
    for (const Case& c : {Case{{setDayOne, changeDay, setStats}, 2}, Case{{changeDay, setDayOne, setStats}, 1}}) {
        TestWorld t;
        t.load(dayScene(c.components));
        t.frames(1);
        EXPECT_EQ(t.world.prefs().getInt("Day"), c.day) << c.components.dump();
        EXPECT_EQ(shownText(t), std::to_string(c.day)) << c.components.dump();
    }
}

TEST(ChangeDay, GantiHariAddsExactlyOneWhateverTheTimeFieldsSay) {
    TestWorld t;
    t.world.prefs().setInt("Day", 3);
    t.world.prefs().setInt("Time", 2);
    // Starting takes the day from 3 to 4 and the two messages take it to 6. The odd waktu and
    // tambahwaktu values would show up in the sum if either were used.
    t.load(dayScene({{{"type", "ChangeDay"}, {"waktu", 7}, {"tambahwaktu", 5}}}));
    t.frames(1);
    EXPECT_EQ(t.world.prefs().getInt("Day"), 4);
    t.world.sendMessage(t.object("days"), "GantiHari");
    t.world.sendMessage(t.object("days"), "GantiHari");
    EXPECT_EQ(t.world.prefs().getInt("Day"), 6);
    EXPECT_EQ(t.world.prefs().getInt("Time"), 2) << "the day advance leaves the time of day alone";
}

TEST(DayCounters, StopAtTheTopOfThe32BitRangeRatherThanWrapNegative) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    struct Case {
        nlohmann::json component;
        const char* operation;
    };
    const Case cases[] = {{changeDay, "GantiHari"}, {{{"type", "TeleporterSleep"}, {"kamera", "#camera"}}, "Tele"}};
    for (const Case& c : cases) {
        TestWorld t;
        ASSERT_TRUE(t.world.scenes().setFolder(HARI_FIXTURES_DIR "/teleport"));
        // One below the top leaves room for a single step. ChangeDay uses it when it starts,
        // TeleporterSleep on its first Tele, so the remaining calls must hold the value at the
        // top.
        t.world.prefs().setInt("Day", top - 1);
        t.load({{"objects", {{{"id", "camera"}}, {{"id", "days"}, {"components", {c.component}}}}}});
        t.frames(1);
        t.world.sendMessage(t.object("days"), c.operation);
        t.world.sendMessage(t.object("days"), c.operation);
        EXPECT_EQ(t.world.prefs().getInt("Day"), top) << c.operation;
    }
}

TEST(ChangeDay, AdvancesOncePerLoadOfItsScene) {
    TestWorld t;
    ASSERT_TRUE(t.world.scenes().setFolder(HARI_FIXTURES_DIR "/teleport"));
    ASSERT_TRUE(t.world.scenes().loadNow("City"));
    for (int load = 0; load < 3; ++load) {
        ASSERT_TRUE(t.world.scenes().loadScene("Clubbing"));
        // Two frames per load would give a count above 3 if the day advanced each frame instead of
        // once per start.
        t.frames(2);
    }
    EXPECT_EQ(t.world.prefs().getInt("Day"), 3);
}

TEST(SetStats, FollowsItsKeyEveryFrame) {
    TestWorld t;
    t.world.prefs().setInt("Bravery", 2);
    t.load(dayScene({{{"type", "SetStats"}, {"lvText", "#dayText"}, {"prefs", "Bravery"}}}));
    t.frames(1);
    EXPECT_EQ(shownText(t), "2");
    // The new value is stored after the component has started, so the text can only change if the
    // key is read again in a later frame.
    t.world.prefs().setInt("Bravery", -15);
    t.frames(1);
    EXPECT_EQ(shownText(t), "-15");
    EXPECT_EQ(t.object("days").getComponent<progress::SetStats>()->nomer, -15);
}

TEST(SetStats, ReportsAMissingTextOnceAndKeepsReading) {
    TestWorld t;
    t.world.prefs().setInt("Day", 5);
    t.load(dayScene({{{"type", "SetStats"}}}));
    t.frames(3);
    int errors = 0;
    // Each matching entry adds one, so three frames with an unset lvText must still give a total
    // of 1.
    for (const log::Entry& e : log::entries())
        errors += e.level == log::Level::Error && e.text.find("lvText is not set") != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(t.object("days").getComponent<progress::SetStats>()->nomer, 5);
}

} // namespace
} // namespace hari::test
