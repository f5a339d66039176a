/*
 * Tests components that choose which scene objects are active from a stored preference or from a
 * random draw. A test builds a scene holding the component on an object named "Switch", stores the
 * key, loads, and runs one frame so that the component starts; the objects' own active flags are
 * then compared with expected states. Tables that start a scene per row build a new TestWorld for
 * each, because the exact log counts and the rows with an absent key need a log and preferences
 * untouched by earlier rows. Later behaviour is driven by messages or by further frames in the
 * same world.
 */
#include "SwitchFixture.h"

#include "engine/core/Random.h"
#include "game/progress/SetActiveRandom.h"

#include <optional>
#include <string>
#include <vector>

namespace hari::test {
namespace {

using States = std::vector<bool>;

// Runs the first frame of `scene`, with `key` = `value` stored unless the value is null, and
// returns the states of `ids`. The world stays for log checks until the next call.
States startWith(TestWorld& t, const nlohmann::json& scene, const std::vector<std::string>& ids, const std::string& key,
                 std::optional<int> value) {
    // The value has to be stored before the frame below, since these components read it when they
    // start. A null value leaves the key absent, which is a different case from a stored 0.
    if (value)
        t.world.prefs().setInt(key, *value);
    t.load(scene);
    t.frames(1);
    return activeStates(t, ids);
}

// Authoring everything active makes "left alone" visible: an untouched group stays all true, while
// a switched one has a single true entry.
std::vector<Authored> allActive(const std::vector<std::string>& ids) {
    std::vector<Authored> objects;
    for (const std::string& id : ids)
        objects.emplace_back(id, true);
    return objects;
}

// Seven day objects, all authored active, and an inactive fallback.
nlohmann::json dayObjectsScene(std::size_t count, nlohmann::json settings = nlohmann::json::object()) {
    // The objects get the ids e0 to e(count-1), with the fallback last, so for a count of 7 the
    // order is that of sevenAndFallback. The references are built in the same order, which makes
    // array index i stand for object e<i>.
    std::vector<Authored> objects;
    nlohmann::json refs = nlohmann::json::array();
    for (std::size_t i = 0; i < count; ++i) {
        objects.emplace_back("e" + std::to_string(i), true);
        refs.push_back("#e" + std::to_string(i));
    }
    objects.emplace_back("fallback", false);
    settings["type"] = "ActivateObjectsBasedOnPrefs";
    settings["defaultnya"] = "#fallback";
    // A caller can pass its own array, such as an empty one or one with a null element. The
    // objects themselves are still created from count, so some of them may then be outside the
    // component's control.
    if (!settings.contains("objectsToControl"))
        settings["objectsToControl"] = refs;
    return switchScene(objects, settings);
}

// The order fixes the meaning of each position in the expected states below: index 0 to 6 for the
// elements, index 7 for the fallback.
const std::vector<std::string> sevenAndFallback{"e0", "e1", "e2", "e3", "e4", "e5", "e6", "fallback"};

TEST(ActivateObjectsBasedOnPrefs, ShowsTheElementOfDaysOneToSixAndTheFallbackOtherwise) {
    // A null day means that the key is not stored at all. The fallback flag says whether the row
    // also expects the one warning that goes with the fallback.
    struct Case {
        std::optional<int> day;
        States states;
        bool fallback;
    };
    const States fallback{false, false, false, false, false, false, false, true};
    // Day n from 1 to 6 shows index n - 1, so day 4 gives e3. Day 7 takes the fallback although
    // the array has a seventh element, so e6 is not shown by any row.
    for (const Case& c :
         {Case{std::nullopt, fallback, true}, Case{0, fallback, true}, Case{7, fallback, true},
          Case{-2, fallback, true}, Case{1, {true, false, false, false, false, false, false, false}, false},
          Case{4, {false, false, false, true, false, false, false, false}, false},
          Case{6, {false, false, false, false, false, true, false, false}, false}}) {
        TestWorld t;
        // An absent key reads as 0, so the warning for the null row must end in 0 as well.
        const std::string day = std::to_string(c.day.value_or(0));
        EXPECT_EQ(startWith(t, dayObjectsScene(7), sevenAndFallback, "Day", c.day), c.states) << "day " << day;
        EXPECT_EQ(loggedExactly(log::Level::Warning, "No matching case for the value of 'Day': " + day),
                  c.fallback ? 1 : 0)
            << "day " << day;
        // Counting all warnings next to the exact text catches an additional warning with
        // different wording.
        EXPECT_EQ(loggedAt(log::Level::Warning), c.fallback ? 1 : 0) << "day " << day;
    }
}

TEST(ActivateObjectsBasedOnPrefs, ADayPastAShortArrayShowsNothingAndSaysNothing) {
    TestWorld t;
    // Day 3 is within 1 to 6 but needs index 2, which an array of two does not have. Both elements
    // are still hidden, and the fallback stays off because the day itself counted as a valid case.
    EXPECT_EQ(startWith(t, dayObjectsScene(2), {"e0", "e1", "fallback"}, "Day", 3), (States{false, false, false}));
    EXPECT_TRUE(log::entries().empty());
}

TEST(ActivateObjectsBasedOnPrefs, AnEmptyArrayIsReportedAndSwitchesNothing) {
    TestWorld t;
    const nlohmann::json scene = dayObjectsScene(1, {{"objectsToControl", nlohmann::json::array()}});
    // Day 0 would normally hide the elements, show the fallback and warn. The unchanged states and
    // the missing warning show that the empty array ends the work before the day is looked at. The
    // extra parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(startWith(t, scene, {"e0", "fallback"}, "Day", 0), (States{true, false}));
    EXPECT_EQ(loggedExactly(log::Level::Error, "The objectsToControl array is empty."), 1);
    EXPECT_EQ(loggedAt(log::Level::Warning), 0);
}

TEST(ActivateObjectsBasedOnPrefs, ReadsItsOwnKeyButTheMessageStillNamesDay) {
    TestWorld t;
    // Day 2 is a decoy: if the component read "Day" instead of "Chapter", e1 would be shown and no
    // warning logged. With 9 from "Chapter" the fallback appears, and the warning carries that 9
    // under the fixed name 'Day'.
    t.world.prefs().setInt("Day", 2);
    const nlohmann::json scene = dayObjectsScene(2, {{"dayPrefKey", "Chapter"}});
    EXPECT_EQ(startWith(t, scene, {"e0", "e1", "fallback"}, "Chapter", 9), (States{false, false, true}));
    EXPECT_EQ(loggedExactly(log::Level::Warning, "No matching case for the value of 'Day': 9"), 1);
}

TEST(ActivateObjectsBasedOnPrefs, AnUnsetElementIsReportedAndTheOthersAreStillSwitched) {
    TestWorld t;
    const nlohmann::json scene = dayObjectsScene(3, {{"objectsToControl", {"#e0", nullptr, "#e2"}}});
    // Day 3 selects index 2, so e0 goes off and e2 stays on. e1 keeps its authored active state
    // because the null took its place in the array.
    EXPECT_EQ(startWith(t, scene, {"e0", "e1", "e2"}, "Day", 3), (States{false, true, true}));
    EXPECT_EQ(
        loggedExactly(log::Level::Error, "ActivateObjectsBasedOnPrefs on 'Switch': objectsToControl[1] is not set"), 1);
}

TEST(ActivateObjectsBasedOnPrefs, WithoutAFallbackObjectOnlyWarns) {
    TestWorld t;
    const nlohmann::json scene = dayObjectsScene(1, {{"defaultnya", nullptr}});
    EXPECT_EQ(startWith(t, scene, {"e0"}, "Day", 0), (States{false}));
    EXPECT_EQ(loggedAt(log::Level::Warning), 1);
    EXPECT_EQ(loggedAt(log::Level::Error), 0);
}

// The expected matches fit (day - 1) % 7 + 1 == dino with the C++ remainder, which takes the sign
// of the dividend. Day 14 gives 13 % 7 + 1 = 7 and day 8 gives 1. Day 0 gives -1 + 1 = 0, so it
// matches dino 0 and not 7; day -6 gives 0 + 1 = 1, and day -7 gives -1 + 1 = 0. A remainder made
// non-negative would break these last rows.
TEST(SetActiveHari, SwitchesOnlyOnItsWeekdayCountedWithTheDividendsSign) {
    struct Case {
        int dino;
        int day;
        bool match;
    };
    const nlohmann::json base = {{"type", "SetActiveHari"}, {"hariini", "#today"}, {"biasanya", "#usual"}};
    for (const Case& c : {Case{7, 7, true}, Case{7, 14, true}, Case{7, 21, true}, Case{7, 0, false}, Case{7, 6, false},
                          Case{7, 8, false}, Case{1, 1, true}, Case{1, 8, true}, Case{1, -6, true}, Case{0, 0, true},
                          Case{7, -7, false}}) {
        TestWorld t;
        nlohmann::json hari = base;
        hari["dino"] = c.dino;
        // Both objects are authored as they should look without a match, so a matching row has to
        // change both of them.
        const nlohmann::json scene = switchScene({{"today", false}, {"usual", true}}, hari);
        EXPECT_EQ(startWith(t, scene, {"today", "usual"}, "Day", c.day), (States{c.match, !c.match}))
            << "dino " << c.dino << ", day " << c.day;
    }
}

TEST(SetActiveTanggal, ShowsTheWeekdayObjectAndLeavesDaysBeforeTheFirstAlone) {
    // The order matters: position 0 is the object for day 1 and position 6 the one for day 7. The
    // names serve both as object ids and as the component's field names.
    const std::vector<std::string> week{"senin", "selasa", "rabu", "kamis", "jumat", "sabtu", "minggu"};
    nlohmann::json tanggal = {{"type", "SetActiveTanggal"}};
    for (const std::string& day : week)
        tanggal[day] = "#" + day;
    // Gives the states with just one object shown; the index counts from 0, so day 3 expects
    // only(2).
    auto only = [](int index) {
        States s(7, false);
        s[static_cast<std::size_t>(index)] = true;
        return s;
    };
    struct Case {
        int day;
        States states;
    };
    // Days wrap after seven, so 8 shows index 0 again. With the signed remainder, day 0 gives -1
    // and day -5 gives -6, which select no weekday and leave all seven objects active. Day -6
    // gives exactly 0 and therefore shows the first one.
    for (const Case& c : {Case{1, only(0)}, Case{3, only(2)}, Case{7, only(6)}, Case{8, only(0)},
                          Case{0, States(7, true)}, Case{-5, States(7, true)}, Case{-6, only(0)}}) {
        TestWorld t;
        EXPECT_EQ(startWith(t, switchScene(allActive(week), tanggal), week, "Day", c.day), c.states) << "day " << c.day;
    }
}

TEST(SetActiveTanggal, AnUnsetWeekdayIsReportedAndTheOthersAreStillSwitched) {
    TestWorld t;
    const nlohmann::json tanggal = {{"type", "SetActiveTanggal"}, {"senin", "#mon"}, {"minggu", "#sun"}};
    // Day 7 selects minggu, so "sun" must be switched on and "mon" off, each against its authored
    // state. This proves that the five unset fields between them do not stop the loop of changes.
    EXPECT_EQ(startWith(t, switchScene({{"mon", true}, {"sun", false}}, tanggal), {"mon", "sun"}, "Day", 7),
              (States{false, true}));
    for (const char* field : {"selasa", "rabu", "kamis", "jumat", "sabtu"})
        EXPECT_EQ(
            loggedExactly(log::Level::Error, std::string("SetActiveTanggal on 'Switch': ") + field + " is not set"), 1)
            << field;
    // Together with the five exact matches above, a total of five rules out an error about the two
    // fields that are set.
    EXPECT_EQ(loggedAt(log::Level::Error), 5);
}

TEST(SetActiveTime, ShowsThePhaseOfTheStoredTimeAndLeavesOtherValuesAlone) {
    const std::vector<std::string> phases{"pagi", "siang", "sore", "malam"};
    nlohmann::json time = {{"type", "SetActiveTime"}};
    for (const std::string& phase : phases)
        time[phase] = "#" + phase;
    struct Case {
        std::optional<int> value;
        States states;
    };
    // An absent key reads as 0 and shows the first phase. Values outside 0 to 3, here 5 and -1,
    // change nothing, so all four stay active as authored.
    for (const Case& c : {Case{std::nullopt, {true, false, false, false}}, Case{1, {false, true, false, false}},
                          Case{3, {false, false, false, true}}, Case{5, States(4, true)}, Case{-1, States(4, true)}}) {
        TestWorld t;
        EXPECT_EQ(startWith(t, switchScene(allActive(phases), time), phases, "Time", c.value), c.states)
            << "time " << c.value.value_or(-99);
    }
}

TEST(SetActiveTime, SkipsUnsetPhasesSilently) {
    TestWorld t;
    const nlohmann::json time = {{"type", "SetActiveTime"}, {"sore", "#late"}};
    // Value 2 selects sore, whose object starts inactive, so a true state can only come from the
    // switch. Unlike SetActiveTanggal, the three unset fields leave the log empty.
    EXPECT_EQ(startWith(t, switchScene({{"late", false}}, time), {"late"}, "Time", 2), (States{true}));
    EXPECT_TRUE(log::entries().empty());
}

// SetActivePref shows its object on a match, SetNotActivePref hides it.
struct PrefSwitch {
    std::string type;
    std::string field;
    std::string key;
    bool shownOnMatch;
};
// Both types run through the same cases; the last member flips the expected state, and the key is
// the preference each type reads without being configured.
const std::vector<PrefSwitch> prefSwitches{{"SetActivePref", "muncul", "Ghost", true},
                                           {"SetNotActivePref", "hilang", "Outfit", false}};

TEST(PrefSwitch, ComparesTheStoredValueWithCintaExactly) {
    // A null cinta leaves the setting out, so the component's default applies; the rows expect
    // that default to be 1. A null stored value reads as 0, which is why cinta 0 matches an absent
    // key.
    struct Case {
        std::optional<int> cinta;
        std::optional<int> stored;
        bool match;
    };
    for (const PrefSwitch& s : prefSwitches)
        for (const Case& c : {Case{std::nullopt, std::nullopt, false}, Case{std::nullopt, 1, true},
                              Case{std::nullopt, 2, false}, Case{2, 2, true}, Case{0, std::nullopt, true}}) {
            nlohmann::json settings = {{"type", s.type}, {s.field, "#thing"}};
            if (c.cinta)
                settings["cinta"] = *c.cinta;
            // Starting from both authored states shows that the component sets the state on a
            // match and on a mismatch, and does not merely leave a fitting one in place.
            for (bool authored : {true, false}) {
                TestWorld t;
                // The expected flag is true when match and shownOnMatch agree. A match with
                // SetNotActivePref gives true == false, so the object is hidden; a mismatch gives
                // false == false, so it is shown.
                EXPECT_EQ(startWith(t, switchScene({{"thing", authored}}, settings), {"thing"}, s.key, c.stored),
                          States{c.match == s.shownOnMatch})
                    << s.type << " cinta " << c.cinta.value_or(-99) << " stored " << c.stored.value_or(-99);
            }
        }
}

TEST(PrefSwitch, ChangeTogglesTheObjectAndReportsItWhenUnset) {
    for (const PrefSwitch& s : prefSwitches) {
        TestWorld t;
        t.load(switchScene({{"thing", true}}, {{"type", s.type}, {s.field, "#thing"}}));
        t.frames(1);
        // The state after starting differs between the two types, because no value is stored and
        // nothing matches: one hides the object, the other shows it. The toggle is therefore
        // checked against this state and not against a constant.
        const bool started = t.object("thing").activeSelf();
        t.world.sendMessage(t.object("switch"), "Change");
        EXPECT_EQ(t.object("thing").activeSelf(), !started) << s.type;
        t.world.sendMessage(t.object("switch"), "Change");
        EXPECT_EQ(t.object("thing").activeSelf(), started) << s.type;

        // An unset object is tolerated at the start and reported only when Change needs it, so the
        // log is checked before and after the message.
        TestWorld unset;
        unset.load(switchScene({}, {{"type", s.type}}));
        unset.frames(1);
        EXPECT_EQ(loggedAt(log::Level::Error), 0) << s.type << ": optional when starting";
        unset.world.sendMessage(unset.object("switch"), "Change");
        EXPECT_EQ(loggedExactly(log::Level::Error, s.type + " on 'Switch': " + s.field + " is not set"), 1) << s.type;
    }
}

TEST(SetPlayer, FollowsTheKeyEveryFrameAndIgnoresOtherValues) {
    TestWorld t;
    const nlohmann::json player = {{"type", "SetPlayer"}, {"level0", "#l0"}, {"level1", "#l1"}};
    EXPECT_EQ(startWith(t, switchScene({{"l0", false}, {"l1", true}}, player), {"l0", "l1"}, "Player", std::nullopt),
              (States{true, false}));
    struct Step {
        int value;
        States states;
    };
    // The steps share one world and their order matters. Value 2 follows 1 and must keep l1, while
    // -1 follows 0 and must keep l0; an ignored value leaves the last choice standing.
    for (const Step& s :
         {Step{1, {false, true}}, Step{2, {false, true}}, Step{0, {true, false}}, Step{-1, {true, false}}}) {
        t.world.prefs().setInt("Player", s.value);
        t.frames(1);
        EXPECT_EQ(activeStates(t, {"l0", "l1"}), s.states) << "value " << s.value;
    }
}

TEST(SetActiveRandom, DrawsUpToThirtyShowTheFirstUpToSixtyTheSecondAndTheRestTheThird) {
    struct Case {
        int draw;
        int place;
    };
    // The rows sit on both sides of each limit: 30 is still the first place, 31 the second, 60
    // still the second and 61 the third. 0 and 99 are the ends of the range that the draws use.
    for (const Case& c : {Case{0, 0}, Case{30, 0}, Case{31, 1}, Case{60, 1}, Case{61, 2}, Case{99, 2}})
        EXPECT_EQ(progress::SetActiveRandom::placeOf(c.draw), c.place) << "draw " << c.draw;
}

TEST(SetActiveRandom, ShowsTheObjectOfTheWorldsDrawWhenItStartsAndOnRandomplace) {
    const std::vector<std::string> ids{"a", "b", "c"};
    const nlohmann::json random = {{"type", "SetActiveRandom"}, {"muncul", "#a"}, {"muncul2", "#b"}, {"muncul3", "#c"}};
    std::vector<bool> seen(3, false);
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        TestWorld t;
        t.load(switchScene(allActive(ids), random));
        // The world's generator is seeded after loading and before the first frame, because the
        // component draws when it starts. The probe has the same seed and so yields the same
        // sequence, as long as the component takes exactly one draw from the range 0 to 100 per
        // placement.
        t.world.random.seed(seed);
        Random probe(seed);
        t.frames(1);
        for (int round = 0; round < 3; ++round) {
            // Round 0 checks the draw made at the start; rounds 1 and 2 each ask for a new one
            // first, which keeps the probe and the world in step.
            if (round > 0)
                t.world.sendMessage(t.object("switch"), "Randomplace");
            const int place = progress::SetActiveRandom::placeOf(probe.range(0, 100));
            States expected(3, false);
            expected[static_cast<std::size_t>(place)] = true;
            seen[static_cast<std::size_t>(place)] = true;
            EXPECT_EQ(activeStates(t, ids), expected) << "seed " << seed << ", round " << round;
        }
    }
    // Without this check, seeds that happened to miss a band would let its object go untested.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true})) << "the seeds cover every band";
}

TEST(SetActiveRandom, AnUnsetObjectIsReportedAndTheOthersAreStillSwitched) {
    TestWorld t;
    t.load(switchScene({{"a", true}, {"c", true}}, {{"type", "SetActiveRandom"}, {"muncul", "#a"}, {"muncul3", "#c"}}));
    t.world.random.seed(3);
    Random probe(3);
    t.frames(1);
    EXPECT_EQ(loggedExactly(log::Level::Error, "SetActiveRandom on 'Switch': muncul2 is not set"), 1);
    const int place = progress::SetActiveRandom::placeOf(probe.range(0, 100));
    // If the draw falls on the unset second place, both comparisons are false and both remaining
    // objects must be hidden.
    EXPECT_EQ(activeStates(t, {"a", "c"}), (States{place == 0, place == 2}));
}

} // namespace
} // namespace hari::test
