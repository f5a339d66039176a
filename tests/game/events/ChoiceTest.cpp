/*
 * Plays the choices in the bundled scenes by timed key and stick input, and checks the answer, the
 * focus and the scene that follow. Small helpers build lists of input steps whose times count from
 * the start of the play call that receives them. The fixture clears the shared event flags, then
 * askedByRani brings School to the point where the question waits, while the dream test confirms
 * its way to its own choice. Results are read from the widgets, the list of drawn items, the saved
 * day and the log.
 */
#include "support/SceneFolderWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/events/EventActivator.h"
#include "game/events/EventFreeze.h"
#include "game/events/EventSetting.h"

#include <algorithm>
#include <string>
#include <vector>

namespace hari::test {
namespace {

using nlohmann::json;

/// A key pressed at `at` seconds and let go 0.05 s later.
json key(const std::string& name, double at) {
    // The release matters as much as the press: the same key is pressed again by later steps, and
    // each time it has to count as a new press.
    return json::array(
        {{{"t", at}, {"press", name}, {"key", true}}, {{"t", at + 0.05}, {"release", name}, {"key", true}}});
}

/// The pad's stick pushed down at `at` seconds and let go 0.1 s later.
json stickDown(double at) {
    return json::array(
        {{{"t", at}, {"axis", "joystick y"}, {"value", -1}}, {{"t", at + 0.1}, {"axis", "joystick y"}, {"value", 0}}});
}

// Puts the steps of several parts into one list in the order given. Times are not shifted, so a
// part meant to come later must carry later times itself.
json joined(std::initializer_list<json> parts) {
    json all = json::array();
    for (const json& part : parts)
        for (const json& step : part)
            all.push_back(step);
    return all;
}

/// The choices the game puts in front of the player, played in the bundled scenes.
class Choice : public ::testing::Test {
protected:
    void SetUp() override {
        // The flags are static and outlive a world, so what one test's conversation sets would
        // otherwise carry over into the next.
        for (bool& flag : events::EventSetting::globalBoolean)
            flag = false;
    }

    std::string line() { return w.object("dialogueText").getComponent<Text>()->text; }
    bool shown(const std::string& id) { return w.object(id).activeInHierarchy(); }
    std::string focused() {
        const Button* b = w.world.navigator.focused();
        return b ? b->gameObject().id : "none";
    }

    // School with the notice board read: Hari steps into Rani's corner, and her two lines are
    // confirmed with Return, so her question waits for an answer.
    void askedByRani() {
        // Stands in for having read the notice board, and is set before School loads so that the
        // scene starts with it.
        events::EventSetting::globalBoolean[2] = true;
        ASSERT_TRUE(w.world.scenes().loadNow("School"));
        w.run(0.5f);
        w.object("player").setPosition({3.5f, 0.0f, 4.0f});
        w.run(4.0f);
        ASSERT_EQ(line(), "Kamu sudah baca pengumumannya?");
        // Closes the first line and leaves 4 s for the second to type in full. The confirm after
        // it needs only 0.5 s, because the choice panel follows and not another line.
        w.play(key("return", 0.0), 4.0f);
        ASSERT_EQ(line(), "Mau bantu aku mencari petunjuk?");
        w.play(key("return", 0.0), 0.5f);
        ASSERT_TRUE(shown("choicePanel"));
    }

    SceneFolderWorld w{bundledScenes()};
};

TEST_F(Choice, RaniIsAnsweredByTheKeyboardOrThePadAlone) {
    struct Case {
        const char* how;
        json steps;
        const char* answer;
    };
    // Return alone takes the focused "choiceYes". Down, S and the stick each move the focus first,
    // so the confirm that follows gives the other answer.
    const std::vector<Case> cases{
        {"Return", key("return", 0.2), "Terima kasih! Petunjuknya bersinar di halaman."},
        {"Down and Return", joined({key("down", 0.2), key("return", 0.5)}), "Baiklah, nanti saja."},
        {"S and Return", joined({key("s", 0.2), key("return", 0.5)}), "Baiklah, nanti saja."},
        {"the stick and the pad's A", joined({stickDown(0.2), key("joystick button 0", 0.6)}), "Baiklah, nanti saja."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        askedByRani();
        EXPECT_EQ(focused(), "choiceYes") << "the choice takes the focus as it appears";
        const DrawnItem* yes = w.drawnButton("choiceYes");
        ASSERT_NE(yes, nullptr);
        EXPECT_TRUE(yes->selected) << "and shows it with a frame";
        EXPECT_TRUE(yes->takesInput);
        w.play(c.steps, 1.0f);
        EXPECT_FALSE(shown("choicePanel"));
        EXPECT_EQ(w.drawnButton("choiceYes"), nullptr);
        w.run(4.0f);
        EXPECT_EQ(line(), c.answer);
        EXPECT_TRUE(shown("dialogueBox")) << "the answer waits to be read";
        const DrawnItem* said = w.world.drawn.find("dialogueText");
        ASSERT_NE(said, nullptr);
        EXPECT_EQ(said->text, c.answer);
    }
}

TEST_F(Choice, HariStandsStillWhileTheChoiceIsShownAndWalksAgainAfterIt) {
    askedByRani();
    const math::Vec3 before = w.object("player").position();
    // Both keys are held for 1.5 s, time enough to walk well beyond the 0.01 allowed below if Hari
    // could still move.
    w.play(json::array({{{"t", 0.0}, {"press", "up"}, {"key", true}}, {{"t", 0.0}, {"press", "w"}, {"key", true}}}),
           1.5f);
    EXPECT_LT(glm::distance(w.object("player").position(), before), 0.01f) << "the movement keys belong to the choice";
    EXPECT_TRUE(shown("choicePanel"));
    // The held keys are released first, so they cannot move him later. The Return at 0.2 s answers
    // the question, and the one at 4.0 s closes the answer once it has been typed.
    w.play(joined({json::array(
                       {{{"t", 0.0}, {"release", "up"}, {"key", true}}, {{"t", 0.0}, {"release", "w"}, {"key", true}}}),
                   key("return", 0.2), key("return", 4.0)}),
           5.0f);
    EXPECT_FALSE(shown("dialogueBox"));
    EXPECT_FALSE(events::EventFreeze::of(w.world).active());
    const math::Vec3 after = w.object("player").position();
    w.play(json::array({{{"t", 0.0}, {"press", "w"}, {"key", true}}}), 1.0f);
    EXPECT_GT(glm::distance(w.object("player").position(), after), 0.5f) << "with the choice gone the keys walk Hari";
}

TEST_F(Choice, TheDreamIsFacedOrRunFromByTheKeyboard) {
    struct Case {
        const char* how;
        json steps;
        const char* scene;
        int day;
        int dreamLoads;
    };
    const std::vector<Case> cases{
        {"Return faces it", key("return", 0.2), "Morning", 4, 0},
        {"Right and Return runs", joined({key("right", 0.2), key("return", 0.5)}), "Event", 3, 1},
    };
    // The log keeps growing through the test, so the cases compare the count before and after
    // instead of reading it as a total.
    const auto dreamLoads = [] {
        return std::count_if(log::entries().begin(), log::entries().end(),
                             [](const log::Entry& e) { return e.text == "Scene 'Event' loaded"; });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Facing the dream leaves the day at 4, so each case has to set it back to 3.
        w.world.prefs().setInt("Day", 3);
        ASSERT_TRUE(w.world.scenes().loadNow("Event"));
        // Each line is confirmed once it has had time to type, until the choice comes.
        w.run(3.0f);
        // Confirms every 0.6 s, at most 20 times or 12 s. The loop stops as soon as the choice
        // appears, because one more Return would answer it.
        for (int i = 0; i < 20 && !shown("dreamChoice"); ++i)
            w.play(key("return", 0.0), 0.6f);
        ASSERT_TRUE(shown("dreamChoice"));
        EXPECT_EQ(focused(), "faceButton");
        const auto loadsBefore = dreamLoads();
        w.play(c.steps, 1.0f);
        EXPECT_FALSE(shown("dreamChoice"));
        // Fire is pressed every 0.6 s from 0 to 7.8 s, 14 times in all. Both cases play the same
        // presses: after facing the ghost they lead to Morning on day 4, while after running the
        // day is still 3 and Event has loaded once more.
        json fight = json::array();
        for (double t = 0.0; t < 8.0; t += 0.6)
            for (const json& step : key("left ctrl", t))
                fight.push_back(step);
        w.play(fight, 10.0f);
        EXPECT_EQ(w.active(), c.scene);
        EXPECT_EQ(w.world.prefs().getInt("Day"), c.day);
        EXPECT_EQ(dreamLoads() - loadsBefore, c.dreamLoads) << "running from the ghost dreams the dream again";
    }
}

} // namespace
} // namespace hari::test
