/*
 * Follows a dialogue line from its first typed letter until it is closed and its event moves on.
 * In the AnimateTextTest fixture the typer writes into the Text on its own object, and closing a
 * line reaches the event through the typer's source, where advances() counts it. Time is measured
 * in frames of 1/60 s, so the expected counts follow from the constants below. The later tests
 * load bundled scenes, where real controls confirm a whole conversation and the dialogue box is
 * compared with the touch controls. The event flags are static, so a conversation that is to play
 * again needs its flag cleared before the scene loads.
 */
#include "EventStepFixture.h"
#include "support/SceneFolderWorld.h"
#include "support/TestWorld.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchJoystick.h"
#include "game/events/AnimateText.h"
#include "game/events/EventActivator.h"
#include "game/events/EventFreeze.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

constexpr float frame = 1.0f / 60.0f;
/// At 60 frames per second a letter takes three frames of waiting and one of typing.
constexpr int framesPerLetter = 4;
// The wait before a complete line closes itself: 90 frames at 60 per second are 1.5 s.
constexpr int advanceFrames = 90;

// A typer, its text and an event whose advances can be counted, put together without a scene file.
// Advances add up over a test, so looping tests compare with the count taken at the start of each
// round.
class AnimateTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(t.world.input.loadBindings(
            nlohmann::json::parse(R"({"buttons": {"Fire1": ["left ctrl"], "A": ["joystick button 0"]}})"),
            "test bindings"));
        GameObject& box = t.world.createObject("TextBox");
        text = &box.addComponent<Text>();
        typer = &box.addComponent<events::AnimateText>();
        // Closing a line acts on this step, so without it the tests would have no advance to
        // count.
        typer->source = event.waitingStep;
    }

    // Holds the control for exactly one frame, so the typer sees a single fresh press. That frame
    // also counts towards typing and waiting times.
    void press(const std::string& control) {
        t.world.input.press(control);
        t.frames(1);
        t.world.input.release(control);
    }

    /// Frames until a line of `letters` letters, started now, is complete.
    static int typingFrames(int letters) { return framesPerLetter * (letters > 0 ? letters : 1); }

    // The world has to stand before the event: members are built in this order, and the event is
    // built from the world.
    TestWorld t;
    CountingEvent event{t.world};
    Text* text = nullptr;
    events::AnimateText* typer = nullptr;
};

TEST_F(AnimateTextTest, TypesOneLetterPerDelayOfRealTimeEvenWhenTheGameIsPaused) {
    struct Case {
        float dt;
        float timeScale;
        int framesPerLetter;
    };
    // At 1/60 s three frames of waiting make 0.05 s, and the fourth frame types. At 1/30 s one
    // frame is too short a wait and two make 0.067 s, so the third types. A time scale of 0 must
    // give the same count as 1, because the delay runs in real time.
    for (const Case& c : {Case{frame, 1.0f, 4}, Case{frame, 0.0f, 4}, Case{1.0f / 30.0f, 1.0f, 3}}) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << ", time scale " << c.timeScale);
        t.world.time.timeScale = c.timeScale;
        typer->StartAnimate("Halo");
        for (int letters = 1; letters <= 4; ++letters) {
            // Stopping one frame short of the letter and then stepping that frame pins down the
            // exact frame on which it appears.
            t.frames(c.framesPerLetter - 1, c.dt);
            EXPECT_EQ(text->text, std::string("Halo").substr(0, letters - 1));
            t.frames(1, c.dt);
            EXPECT_EQ(text->text, std::string("Halo").substr(0, letters));
        }
    }
}

TEST_F(AnimateTextTest, ALetterOfSeveralBytesAppearsWhole) {
    // In UTF-8 "é" takes two bytes, so typing byte by byte would show half a character here. The
    // "!" keeps the line unfinished, so the first letter is seen alone.
    typer->StartAnimate("é!");
    t.frames(framesPerLetter);
    EXPECT_EQ(text->text, "é");
}

TEST_F(AnimateTextTest, TheLineIsTypedAndCompletedInTheChosenLanguage) {
    t.world.gui.strings.add("English", "Ayo!", "Let's go!");
    ASSERT_TRUE(t.world.gui.strings.choose("English"));
    typer->StartAnimate("Ayo!");
    t.frames(typingFrames(2));
    EXPECT_EQ(text->text, "Le") << "a part of the translated line, not of the line as written";
    // "Let's go!" has nine letters: two are typed already and seven remain.
    t.frames(typingFrames(7));
    EXPECT_EQ(text->text, "Let's go!");
    typer->StartAnimate("Ayo!");
    t.frames(typingFrames(1));
    press("Fire1");
    EXPECT_EQ(text->text, "Let's go!") << "the confirm completes it in the same language";

    ASSERT_TRUE(t.world.gui.strings.choose("As written"));
    typer->StartAnimate("Ayo!");
    t.frames(typingFrames(2));
    ASSERT_EQ(text->text, "Ay");
    ASSERT_TRUE(t.world.gui.strings.choose("English"));
    // Two letters were typed before the switch and one comes after it. The text must be the first
    // three letters of the translation, not "Ay" with a letter of the other line added.
    t.frames(typingFrames(1));
    EXPECT_EQ(text->text, "Let") << "a language chosen mid-line goes on in that language alone";
}

TEST_F(AnimateTextTest, TheFirstConfirmCompletesTheLineAndTheSecondClosesIt) {
    for (const char* control : {"Fire1", "Return", "A"}) {
        SCOPED_TRACE(control);
        const int before = event.advances();
        typer->StartAnimate("Selamat pagi");
        // Eight frames type two of the twelve letters, so the first confirm arrives in the middle
        // of the line.
        t.frames(framesPerLetter * 2);
        press(control);
        EXPECT_EQ(text->text, "Selamat pagi");
        EXPECT_EQ(event.advances(), before);
        // 120 frames are 2 s, well past the 1.5 s after which a line that typed itself to the end
        // would close.
        t.frames(advanceFrames + 30);
        EXPECT_EQ(event.advances(), before) << "a completed-by-confirm line has no automatic advance";
        press(control);
        EXPECT_EQ(event.advances(), before + 1);
        t.frames(1);
        EXPECT_EQ(event.advances(), before + 1) << "a held control confirms only on the frame it is pressed";
    }
}

TEST_F(AnimateTextTest, ACompleteLineClosesItselfAfterOneAndAHalfSecondsAndRestartsTime) {
    for (const std::string& line : {std::string("Hi"), std::string()}) {
        SCOPED_TRACE("line '" + line + "'");
        const int before = event.advances();
        t.world.time.timeScale = 0.0f;
        typer->StartAnimate(line);
        // "Hi" is complete on frame 8, so this stops at frame 7 with time still paused. An empty
        // line takes the time of one letter, so it stops at frame 3 of 4.
        t.frames(typingFrames(static_cast<int>(line.size())) - 1);
        EXPECT_EQ(t.world.time.timeScale, 0.0f);
        t.frames(1);
        EXPECT_EQ(text->text, line);
        EXPECT_EQ(t.world.time.timeScale, 1.0f) << "the pause before the advance runs in game time";
        // The close is due about 90 frames after the last letter. It is bracketed rather than met
        // exactly: nothing after 88 frames, one advance after 91.
        t.frames(advanceFrames - 2);
        EXPECT_EQ(event.advances(), before);
        t.frames(3);
        EXPECT_EQ(event.advances(), before + 1);
    }
}

TEST_F(AnimateTextTest, WithoutAutoTextACompleteLineWaitsForTheConfirm) {
    typer->autoText = false;
    t.world.time.timeScale = 0.5f;
    typer->StartAnimate("Hi");
    // 360 frames at half speed are 3 s of game time, twice the wait of an automatic advance.
    t.frames(typingFrames(2) + advanceFrames * 4);
    EXPECT_EQ(text->text, "Hi");
    EXPECT_EQ(event.advances(), 0);
    EXPECT_EQ(t.world.time.timeScale, 0.5f) << "no automatic advance was started";
    press("Return");
    EXPECT_EQ(event.advances(), 1);
}

TEST_F(AnimateTextTest, AnAdvanceNeverClosesTheLineAfterItsOwn) {
    const std::string next = "Baris kedua yang panjang sekali untuk diketik";
    for (const bool confirmFirst : {true, false}) {
        SCOPED_TRACE(confirmFirst ? "first line closed by a confirm" : "first line replaced");
        const int before = event.advances();
        typer->StartAnimate("Hi");
        t.frames(typingFrames(2));
        // The first line would close itself 90 frames after its last letter, and 30 of them pass
        // here. That moment then falls about 60 frames into the second line, inside the 90 run
        // below. The second line has 45 letters and needs 180 frames, so it is still typing at the
        // end.
        t.frames(30);
        if (confirmFirst)
            press("Fire1");
        typer->StartAnimate(next);
        t.frames(advanceFrames);
        EXPECT_EQ(event.advances(), before + (confirmFirst ? 1 : 0));
        EXPECT_LT(text->text.size(), next.size()) << "the second line is still typing";
    }
}

TEST_F(AnimateTextTest, BagaClosesTheShownLineAfterThePause) {
    typer->StartAnimate("Sebentar");
    // The confirm completes the line and so leaves no automatic advance, which means that the one
    // counted below comes from Baga.
    press("Return");
    typer->Baga();
    t.frames(advanceFrames + 1);
    EXPECT_EQ(event.advances(), 1);
}

TEST_F(AnimateTextTest, ADialogueStepTypesItsLineHereAndIsClosedByTheSecondConfirm) {
    // With the source cleared, the check after Activate proves that the step makes itself the
    // typer's source.
    typer->source = nullptr;
    event.waitingStep->message = "Apa kabar?";
    event.waitingStep->showText = text;
    event.waitingStep->Activate();
    EXPECT_EQ(typer->source, event.waitingStep);
    t.frames(framesPerLetter * 3);
    EXPECT_EQ(text->text, "Apa");
    press("Fire1");
    EXPECT_EQ(text->text, "Apa kabar?");
    // A frame with the control released separates the two presses, so the second counts as a new
    // one.
    t.frames(1);
    press("Fire1");
    EXPECT_EQ(event.advances(), 1);
    EXPECT_FALSE(text->gameObject().activeSelf()) << "closing the line hides its text";
}

TEST(AnimateText, WithoutAScreenTextNothingHappens) {
    TestWorld t;
    CountingEvent event(t.world);
    auto& typer = t.world.createObject("NoText").addComponent<events::AnimateText>();
    typer.source = event.waitingStep;
    t.world.time.timeScale = 0.0f;
    typer.StartAnimate("Hi");
    // 180 frames are 3 s, enough for both letters and the 1.5 s wait if the typer had run without
    // a text.
    t.frames(advanceFrames * 2);
    EXPECT_EQ(event.advances(), 0);
    EXPECT_EQ(t.world.time.timeScale, 0.0f) << "no automatic advance was started";
}

TEST(AnimateText, ALineSetInTheSceneTypesFromTheStartIntoItsOwnText) {
    TestWorld t;
    t.load(nlohmann::json::parse(R"({"objects": [{"id": "box", "components": [
        {"type": "Text"}, {"type": "AnimateText", "wordComplete": "Hi", "delay": 0}]}]})"));
    t.frames(1);
    EXPECT_EQ(t.object("box").getComponent<Text>()->text, "H") << "with no delay each frame types a letter";
    t.frames(1);
    EXPECT_EQ(t.object("box").getComponent<Text>()->text, "Hi");
}

// Mother's two lines at Home, the first conversation of the game, read and confirmed by a
// player with each device: a line stays until it is confirmed, however long it is shown.
class HomeDialogue : public ::testing::Test {
protected:
    // The world member is built before SetUp runs, so the test clears the flag again and reloads
    // Home for each device.
    void SetUp() override { events::EventSetting::globalBoolean[1] = false; }

    std::string line() { return w.object("dialogueText").getComponent<Text>()->text; }
    bool boxShown() { return w.object("dialogueBox").activeInHierarchy(); }

    SceneFolderWorld w{bundledScenes(), "Home"};
};

/// The confirm entry at `at` seconds, followed by its release when it is a press.
nlohmann::json confirmAt(const nlohmann::json& confirm, double at) {
    // A tap has no "press" entry and is returned alone. A press at 0 s gets a release at 0.05 s
    // that repeats its "key" value, or false when it has none, as for "Fire1".
    nlohmann::json down = confirm;
    down["t"] = at;
    if (!confirm.contains("press"))
        return nlohmann::json::array({down});
    const nlohmann::json up = {{"t", at + 0.05}, {"release", confirm["press"]}, {"key", confirm.value("key", false)}};
    return nlohmann::json::array({down, up});
}

TEST_F(HomeDialogue, EachLineStaysUntilTheReturnKeyFire1ThePadOrATapOnTheBoxConfirmsIt) {
    // The tap case needs a point on the box, so its rectangle is measured before the list of cases
    // is built.
    const ScreenRect box = w.object("dialogueBox").getComponent<Button>()->screenRect();
    struct Case {
        const char* device;
        nlohmann::json confirm;
    };
    const std::vector<Case> cases{
        {"Return key", {{"press", "Return"}, {"key", true}}},
        {"Fire1", {{"press", "Fire1"}}},
        {"left ctrl", {{"press", "left ctrl"}, {"key", true}}},
        {"pad's A", {{"press", "joystick button 0"}, {"key", true}}},
        {"tap on the box", {{"tap", {box.x + box.width * 0.8f, box.y + box.height / 2.0f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        events::EventSetting::globalBoolean[1] = false;
        w.world.scenes().loadNow("Home");
        // Twelve seconds are far more than the automatic close would need, so a box still open
        // shows that the line waits for a confirm.
        w.run(12.0f);
        EXPECT_TRUE(boxShown());
        EXPECT_EQ(line(), "Sudah pagi, Hari.") << "a line nobody confirms stays";
        const DrawnItem* drawnLine = w.world.drawn.find("dialogueText");
        ASSERT_NE(drawnLine, nullptr);
        EXPECT_EQ(drawnLine->text, "Sudah pagi, Hari.");
        const DrawnItem* drawnName = w.world.drawn.find("speakerName");
        ASSERT_NE(drawnName, nullptr);
        EXPECT_EQ(drawnName->text, "Ibu");
        // Three confirms follow: this one closes the first line, the next completes the second
        // line while it types, and the last closes it. The short run of 0.3 s keeps the second
        // line unfinished for the confirm after it.
        w.play(confirmAt(c.confirm, 0.0), 0.3f);
        EXPECT_LT(line().size(), std::string("Jangan lupa PR-mu.").size()) << "the next line types";
        w.play(confirmAt(c.confirm, 0.0), 5.0f);
        EXPECT_EQ(line(), "Jangan lupa PR-mu.") << "a confirm while typing shows the whole line, which stays";
        EXPECT_TRUE(boxShown());
        w.play(confirmAt(c.confirm, 0.0), 0.5f);
        EXPECT_FALSE(boxShown());
        EXPECT_FALSE(events::EventFreeze::of(w.world).active()) << "the conversation is over and Hari walks again";
    }
}

TEST(BundledDialogue, TheDialogueBoxStaysClearOfTheTouchControlsOnEveryScreen) {
    for (const char* scene : {"Home", "Morning", "School", "SchoolNight", "Event", "Clubbing"}) {
        SceneFolderWorld w(bundledScenes(), scene);
        w.frames(1);
        for (const auto& [width, height] :
             {std::pair{1280, 720}, std::pair{800, 600}, std::pair{2400, 1080}, std::pair{720, 1280}}) {
            SCOPED_TRACE(testing::Message() << scene << " at " << width << "x" << height);
            // No frame runs after the size is changed, so screenRect has to work from the current
            // screen size.
            w.world.gui.screenWidth = width;
            w.world.gui.screenHeight = height;
            const ScreenRect box = w.object("dialogueBox").getComponent<Button>()->screenRect();
            std::vector<const Widget*> controls;
            for (const TouchJoystick* stick : w.world.findObjectsOfType<TouchJoystick>())
                controls.push_back(stick);
            for (const TouchButton* button : w.world.findObjectsOfType<TouchButton>())
                controls.push_back(button);
            // Without this, a scene where no touch control is found would pass with nothing
            // compared.
            ASSERT_FALSE(controls.empty());
            for (const Widget* control : controls) {
                const ScreenRect r = control->screenRect();
                // Two rectangles are apart when one ends before the other begins, across or down.
                // Edges that just touch count as apart.
                const bool apart = r.y + r.height <= box.y || box.y + box.height <= r.y || r.x + r.width <= box.x ||
                                   box.x + box.width <= r.x;
                EXPECT_TRUE(apart) << control->gameObject().name;
            }
        }
    }
}

} // namespace
} // namespace hari::test
