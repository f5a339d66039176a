/*
 * Drives the button focus with simulated keyboard and gamepad input and checks which button has
 * it, which buttons get pressed and what input is left for the game. The fixture loads the real
 * input bindings and one scene with a HUD button, a hidden choice and a hidden pause menu on a
 * canvas in front. Tests show or hide these groups, tap controls and run frames, since the focus
 * is checked after a frame has processed the change. Each button passes its own id to a shared
 * press log, so the log tells which one was pressed.
 */
#include "support/TestWorld.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace hari::test {
namespace {

using nlohmann::json;

/// Counts the presses of the buttons bound to it, by the argument they pass.
class PressLog final : public Component {
public:
    // Static, so tests can read it without finding the component. It outlives each test's world
    // and therefore has to be cleared between tests.
    static inline std::vector<std::string> pressed;

    void Pressed(std::string which) { pressed.push_back(std::move(which)); }

    static void describe(TypeBuilder<PressLog>& t) { t.operation("Pressed", &PressLog::Pressed); }
};

// With takesFocus false a button does not draw the focus by being on screen, but the focus can
// still be moved to it.
json button(const std::string& id, const std::string& parent, bool takesFocus = true) {
    return {{"id", id},
            {"parent", parent},
            {"components",
             {{{"type", "Button"},
               {"takesFocus", takesFocus},
               {"onClick", {{{"target", "#log"}, {"call", "PressLog.Pressed"}, {"arg", id}}}}}}}};
}

// A game screen: a HUD button beside the player, a choice that appears on the same canvas, and
// a pause menu on a canvas in front.
json gameScreen() {
    // The order of the buttons matters: the tests expect the focus to go forward as dance, yes, no
    // and then round to dance again.
    return {{"objects",
             {{{"id", "log"}, {"components", {{{"type", "PressLog"}}}}},
              {{"id", "hud"}, {"components", {{{"type", "Canvas"}}}}},
              button("dance", "hud", false),
              {{"id", "choice"}, {"parent", "hud"}, {"active", false}},
              button("yes", "choice"),
              button("no", "choice"),
              {{"id", "front"}, {"components", {{{"type", "Canvas"}, {"sortingOrder", 5}}}}},
              {{"id", "pause"}, {"parent", "front"}, {"active", false}},
              button("resume", "pause"),
              button("quit", "pause")}}};
}

/// How one device moves the focus forward and presses the focused button.
struct Device {
    const char* name;
    // The flag is true to hold the control down and false to let it go, so one tap needs two
    // calls.
    std::function<void(Input&, bool)> forward, press;
};

const std::vector<Device> devices{
    {"arrow keys", [](Input& in, bool held) { held ? in.pressKey("down") : in.releaseKey("down"); },
     [](Input& in, bool held) { held ? in.pressKey("return") : in.releaseKey("return"); }},
    {"W S keys", [](Input& in, bool held) { held ? in.pressKey("s") : in.releaseKey("s"); },
     [](Input& in, bool held) { held ? in.pressKey("return") : in.releaseKey("return"); }},
    {"gamepad stick", [](Input& in, bool held) { in.setAxis("joystick y", held ? -1.0f : 0.0f); },
     [](Input& in, bool held) { held ? in.pressKey("joystick button 0") : in.releaseKey("joystick button 0"); }},
    {"gamepad pad",
     [](Input& in, bool held) { held ? in.pressKey("joystick button 11") : in.releaseKey("joystick button 11"); },
     [](Input& in, bool held) { held ? in.pressKey("joystick button 0") : in.releaseKey("joystick button 0"); }},
};

class ButtonNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs for each test, but the static initializer runs once per process, so the type
        // is added to the registry a single time.
        static const bool registered = [] {
            types().add<PressLog>("PressLog");
            return true;
        }();
        (void)registered;
        PressLog::pressed.clear();
        ASSERT_TRUE(t.world.input.loadBindings(std::filesystem::path(HARI_SOURCE_DIR) / "assets/input.json"));
        t.load(gameScreen());
        t.frames(1);
    }

    std::string focused() const {
        const Button* b = t.world.navigator.focused();
        return b ? b->gameObject().id : "none";
    }
    // The control is held for one frame and released for another. Without the frame after the
    // release, a second tap of the same control would not be seen as a new press.
    void tap(const std::function<void(Input&, bool)>& control) {
        control(t.world.input, true);
        t.frames(1);
        control(t.world.input, false);
        t.frames(1);
    }
    void show(const std::string& id, bool shown) {
        t.object(id).setActive(shown);
        t.frames(1);
    }

    TestWorld t;
};

TEST_F(ButtonNavigatorTest, AHudButtonBesideThePlayerLeavesTheMovementKeysToTheGame) {
    EXPECT_EQ(focused(), "none");
    // Nothing has the focus, so "down" must still arrive as -1 on the Vertical axis and "return"
    // must press no button.
    t.world.input.pressKey("down");
    t.frames(1);
    EXPECT_EQ(t.world.input.getAxisRaw("Vertical"), -1.0f);
    t.world.input.pressKey("return");
    t.frames(1);
    EXPECT_TRUE(t.world.input.getKeyDown("return"));
    EXPECT_TRUE(PressLog::pressed.empty());
}

TEST_F(ButtonNavigatorTest, EveryDeviceMovesTheFocusThroughAShownChoiceAndPressesIt) {
    for (const Device& d : devices) {
        SCOPED_TRACE(d.name);
        PressLog::pressed.clear();
        show("choice", true);
        EXPECT_EQ(focused(), "yes") << "a choice takes the focus when it appears";
        EXPECT_TRUE(t.object("yes").getComponent<Button>()->selected);
        tap(d.forward);
        EXPECT_EQ(focused(), "no");
        EXPECT_FALSE(t.object("yes").getComponent<Button>()->selected);
        tap(d.forward);
        EXPECT_EQ(focused(), "dance") << "the HUD's buttons on the same canvas are reachable from the choice";
        tap(d.forward);
        EXPECT_EQ(focused(), "yes") << "past the last button the focus goes round";
        // Moves on from "yes" to "no", so the press below proves that the moved focus is used and
        // not the button that got it first.
        tap(d.forward);
        tap(d.press);
        EXPECT_EQ(PressLog::pressed, std::vector<std::string>{"no"});
        // Hiding the choice also resets the scene for the next device, whose round must again
        // start with "yes" taking the focus.
        show("choice", false);
        EXPECT_EQ(focused(), "none") << "without the choice the HUD button gives the focus back";
    }
}

TEST_F(ButtonNavigatorTest, AShownChoiceTakesTheMovementKeysAndTheConfirmFromTheGame) {
    Input& in = t.world.input;
    show("choice", true);
    in.pressKey("up");
    in.pressKey("left ctrl");
    t.frames(1);
    // Going back from "yes", the first button of the choice, leads to the HUD button before it.
    EXPECT_EQ(focused(), "dance");
    // Both the raw and the smoothed axis must be zero, or the player would move while the choice
    // is being used.
    EXPECT_EQ(in.getAxisRaw("Vertical"), 0.0f);
    EXPECT_EQ(in.getAxis("Vertical"), 0.0f);
    EXPECT_TRUE(in.getButtonDown("Fire1")) << "a key the choice does not read stays with the game";
    in.releaseKey("up");
    in.releaseKey("left ctrl");
    // A frame with both keys up separates the two halves, so the Fire1 press from "left ctrl"
    // cannot be mistaken for one from the pad below.
    t.frames(1);
    in.pressKey("joystick button 0");
    t.frames(1);
    EXPECT_EQ(PressLog::pressed, std::vector<std::string>{"dance"});
    // The one pad press must be withheld under its key name and under the named buttons alike.
    // Otherwise the game would also act on the press that answered the choice.
    EXPECT_FALSE(in.getButtonDown("Submit"));
    EXPECT_FALSE(in.getKeyDown("joystick button 0"));
    EXPECT_FALSE(in.getButtonDown("A"));
    EXPECT_FALSE(in.getButtonDown("Fire1")) << "the pad's first button pressed the choice and struck nothing";
}

TEST_F(ButtonNavigatorTest, TheCanvasInFrontHoldsTheFocusUntilItCloses) {
    show("choice", true);
    // Leaves the focus on "no" before the pause menu opens. When the menu closes the focus is
    // expected on "yes", so it is chosen afresh and not restored to where it was.
    tap(devices[0].forward);
    show("pause", true);
    EXPECT_EQ(focused(), "resume");
    tap(devices[0].forward);
    EXPECT_EQ(focused(), "quit");
    tap(devices[0].forward);
    EXPECT_EQ(focused(), "resume") << "the choice behind the pause menu is out of reach";
    show("pause", false);
    EXPECT_EQ(focused(), "yes");
}

TEST_F(ButtonNavigatorTest, TheFocusButtonReachesTheHudButtonsAndLetsGoAgain) {
    // The same control works as a switch: the first tap puts the focus on the HUD button and the
    // second takes it away. The second round therefore starts without focus, like the first.
    for (const char* control : {"tab", "joystick button 6"}) {
        SCOPED_TRACE(control);
        PressLog::pressed.clear();
        const auto focusKey = [control](Input& in, bool held) { held ? in.pressKey(control) : in.releaseKey(control); };
        tap(focusKey);
        EXPECT_EQ(focused(), "dance");
        tap(devices[0].press);
        EXPECT_EQ(PressLog::pressed, std::vector<std::string>{"dance"});
        EXPECT_EQ(focused(), "dance") << "pressing a HUD button keeps the focus on it";
        tap(focusKey);
        EXPECT_EQ(focused(), "none");
        EXPECT_FALSE(t.object("dance").getComponent<Button>()->selected);
    }
}

TEST_F(ButtonNavigatorTest, AButtonFocusedByCodeHoldsAgainstTheGroupShownWithIt) {
    // Activated directly and not through show(), which would run a frame and let "yes" take the
    // focus before the code could ask for "no".
    t.object("choice").setActive(true);
    t.world.navigator.focus(t.object("no").getComponent<Button>());
    t.frames(1);
    EXPECT_EQ(focused(), "no");
}

} // namespace
} // namespace hari::test
