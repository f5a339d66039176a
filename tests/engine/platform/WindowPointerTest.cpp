/*
 * Checks how WindowPointer routes a mouse or a finger to the widgets of a small JSON screen, with
 * no window involved. The fixture loads the screen into a TestWorld, and the buttons report back
 * through Tally's static counters. A pointer that goes down on a widget belongs to that widget
 * until it goes up, wherever that happens, and most of the tests lean on this rule. Later tests
 * drive the same pointer through click, tap and an InputTimeline instead of single moves and
 * presses.
 */
#include "support/TestWorld.h"

#include "engine/core/TypeBuilder.h"
#include "engine/input/InputTimeline.h"
#include "engine/platform/WindowPointer.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchJoystick.h"
#include "engine/ui/WidgetOrder.h"

namespace hari::test {
namespace {

using nlohmann::json;

/// Counts the calls its buttons make.
class Tally final : public Component {
public:
    // Static, because the component is created by the scene loader and the tests hold no pointer
    // to it. The counts outlive a world, so SetUp sets them back to zero.
    static inline int clicks = 0;
    static inline int hovers = 0;

    void Click() { ++clicks; }
    void Hover() { ++hovers; }

    // Gives the methods the names that the scene's Tally.Click and Tally.Hover calls are looked up
    // by.
    static void describe(TypeBuilder<Tally>& t) {
        t.operation("Click", &Tally::Click).operation("Hover", &Tally::Hover);
    }
};

// On the default 1280x720 screen: the button covers x 540..740, y 310..410; the stick
// 0..200 by 520..720; the top canvas's button overlaps the lower one's at the centre.
const json screen = json::parse(R"({"objects": [
    {"id": "tally", "components": [{"type": "Tally"}]},
    {"id": "top", "components": [{"type": "Canvas", "sortingOrder": 5, "referenceResolution": [1280, 720]}]},
    {"id": "topButton", "parent": "top", "size": [200, 100],
     "components": [{"type": "Button", "onClick": [{"target": "#tally", "call": "Tally.Click"}]}]},
    {"id": "low", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}]},
    {"id": "lowButton", "parent": "low", "size": [400, 100],
     "components": [{"type": "Button", "onClick": [{"target": "#tally", "call": "Tally.Hover"}],
                     "onHover": [{"target": "#tally", "call": "Tally.Hover"}]}]},
    {"id": "stick", "parent": "low", "anchor": "LowerLeft", "anchoredPosition": [100, 100], "size": [200, 200],
     "components": [{"type": "TouchJoystick"}]},
    {"id": "fire", "parent": "low", "anchor": "LowerRight", "anchoredPosition": [-50, 50],
     "components": [{"type": "TouchButton", "button": "Fire1"}]}
]})");

// Loads the screen afresh for each test. The lower button's onClick also calls Tally.Hover, so a
// press that reaches it shows up in hovers, and clicks counts the top button alone.
class WindowPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs once per test but the type registry lasts for the process, so the static
        // initialiser makes sure Tally is added only once.
        static const bool registered = [] {
            types().add<Tally>("Tally");
            return true;
        }();
        (void)registered;
        Tally::clicks = Tally::hovers = 0;
        t.load(screen);
        t.frames(1);
    }
    TestWorld t;
    // Bound to the world in t, so it has to be declared after it.
    WindowPointer pointer{t.world};
};

TEST_F(WindowPointerTest, WidgetsDrawByCanvasOrderAndTheTopOneTakesThePointer) {
    const std::vector<Widget*> order = widgetsInDrawOrder(t.world);
    ASSERT_EQ(order.size(), 4u);
    // The list runs from the bottom to the top, so the widget drawn last is the one that takes the
    // pointer.
    EXPECT_EQ(order.back()->gameObject().id, "topButton");

    EXPECT_TRUE(pointer.down(WindowPointer::mouse, {640, 360}));
    // Released a few pixels away but still inside 540..740 by 310..410, which counts as a click.
    EXPECT_TRUE(pointer.up(WindowPointer::mouse, {645, 362}));
    EXPECT_EQ(Tally::clicks, 1);
    EXPECT_EQ(Tally::hovers, 0) << "the lower button under it is not pressed";
}

// The world keeps its widget list between frames; a menu that closes, a button switched
// off, one destroyed and a new one added must all show in the next reading.
TEST_F(WindowPointerTest, TheKeptWidgetListFollowsWidgetsThatComeAndGo) {
    // Reads the list anew on every call and copies the ids out, so no widget pointer is kept
    // across the changes below.
    auto ids = [&] {
        std::vector<std::string> found;
        for (const Widget* w : widgetsInDrawOrder(t.world))
            found.push_back(w->gameObject().id);
        return found;
    };
    using Ids = std::vector<std::string>;
    // Switching an object or a component off has to show at once, with no frame in between; only
    // the destroyed button below is given a frame to go.
    t.object("top").setActive(false);
    EXPECT_EQ(ids(), (Ids{"lowButton", "stick", "fire"}));
    t.object("stick").getComponent<TouchJoystick>()->setEnabled(false);
    EXPECT_EQ(ids(), (Ids{"lowButton", "fire"}));
    t.world.destroy(t.object("fire"));
    t.frames(1);
    EXPECT_EQ(ids(), (Ids{"lowButton"}));
    t.world.createObject("late", &t.object("low")).addComponent<TouchButton>();
    t.object("top").setActive(true);
    // The new button was created last, yet it comes before topButton, because its canvas has the
    // lower sorting order. Its id is looked up since the test did not choose one.
    EXPECT_EQ(ids(), (Ids{"lowButton", t.world.find("late")->id, "topButton"}));
    EXPECT_EQ(pointerTargetAt(widgetsInDrawOrder(t.world), {640, 360})->gameObject().id, "topButton");
}

TEST_F(WindowPointerTest, AClickCountsOnlyWhenItEndsOnTheButtonItStartedOn) {
    EXPECT_FALSE(pointer.down(WindowPointer::mouse, {300, 100})) << "nothing there";
    EXPECT_FALSE(pointer.up(WindowPointer::mouse, {300, 100}));
    pointer.down(WindowPointer::mouse, {640, 360});
    // The release is over empty screen but still returns true, because the pointer was taken when
    // it went down. The same point returned false above, when nothing was held.
    EXPECT_TRUE(pointer.up(WindowPointer::mouse, {300, 100}));
    EXPECT_EQ(Tally::clicks, 0);
}

TEST_F(WindowPointerTest, MovingOntoAButtonHoversItOnce) {
    pointer.move(WindowPointer::mouse, {100, 100});
    // The lower button covers x 440..840 and the top one 540..740, so x 460 is over the lower
    // button alone. The move to 470 stays inside and must not count again; leaving and coming back
    // does.
    pointer.move(WindowPointer::mouse, {460, 360});
    pointer.move(WindowPointer::mouse, {470, 365});
    EXPECT_EQ(Tally::hovers, 1);
    pointer.move(WindowPointer::mouse, {100, 100});
    pointer.move(WindowPointer::mouse, {460, 360});
    EXPECT_EQ(Tally::hovers, 2);
    pointer.move(7, {100, 100});
    pointer.move(7, {460, 360});
    EXPECT_EQ(Tally::hovers, 2) << "a finger does not hover";
}

// The timeline's clicks at positions and taps, headless: the mouse hovers and presses, and
// where no widget takes it the game sees its button; a finger only presses.
TEST_F(WindowPointerTest, AClickIsTheMouseAsTheWindowRoutesItAndATapAFinger) {
    pointer.click({460, 360});
    // One count comes from onHover and one from the lower button's onClick, which calls Hover as
    // well.
    EXPECT_EQ(Tally::hovers, 2) << "hovered on the way there, then pressed";
    pointer.tap({640, 360});
    EXPECT_EQ(Tally::clicks, 1);
    pointer.tap({300, 100});
    t.frames(1);
    EXPECT_FALSE(t.world.input.getKeyDown("mouse 0")) << "a finger is no mouse button";
    pointer.click({300, 100});
    t.frames(1);
    EXPECT_TRUE(t.world.input.getKeyDown("mouse 0")) << "a click on nothing reaches the game";
    // The click brings both a press and a release, so a frame later the button is no longer held.
    t.frames(1);
    EXPECT_FALSE(t.world.input.getKey("mouse 0"));
}

TEST_F(WindowPointerTest, TheStickFollowsItsFingerInHalfSizesAndLetsGo) {
    TouchJoystick& stick = *t.object("stick").getComponent<TouchJoystick>();
    TouchButton& fire = *t.object("fire").getComponent<TouchButton>();
    EXPECT_TRUE(pointer.down(3, {100, 620}));
    EXPECT_TRUE(stick.isHeld());
    EXPECT_EQ(stick.deflection(), math::Vec2(0.0f));
    // The stick is centred at (100, 620) with a half size of 100, so x 200 gives (200 - 100) / 100
    // = 1 and y 570 gives (620 - 570) / 100 = 0.5.
    pointer.move(3, {200, 620});
    EXPECT_NEAR(stick.deflection().x, 1.0f, 1e-5f);
    pointer.move(3, {100, 570});
    EXPECT_NEAR(stick.deflection().y, 0.5f, 1e-5f) << "up the screen is up the stick";

    EXPECT_TRUE(pointer.down(4, {1230, 670})) << "a second finger on the fire button";
    EXPECT_TRUE(fire.isHeld());
    // Finger 3 keeps steering while finger 4 holds the button, so each finger needs its own held
    // widget.
    pointer.move(3, {0, 620});
    EXPECT_NEAR(stick.deflection().x, -1.0f, 1e-5f);
    EXPECT_TRUE(pointer.up(4, {0, 0}));
    EXPECT_FALSE(fire.isHeld()) << "let go wherever the finger lifts";
    EXPECT_TRUE(pointer.up(3, {0, 620}));
    EXPECT_FALSE(stick.isHeld());
    EXPECT_EQ(stick.deflection(), math::Vec2(0.0f));
}

// A timeline holds fingers down as a player does: one walks the stick, a second holds the
// fire button, each until it lifts.
TEST_F(WindowPointerTest, TimelineFingersHoldTheStickAndTheButtonUntilTheyLift) {
    std::string error;
    auto timeline = InputTimeline::fromJson(json::parse(R"([
        {"frame": 2, "touch": [100, 620]}, {"frame": 2, "drag": [100, 520]},
        {"frame": 3, "touch": [1230, 670], "finger": 2},
        {"frame": 5, "lift": [1230, 670], "finger": 2}, {"frame": 6, "lift": [100, 520]}])"),
                                            "fingers.json", error);
    ASSERT_TRUE(timeline) << error;
    // The timeline only decides when a finger acts; this callback carries the action to the
    // pointer under test.
    timeline->routePointers([this](InputTimeline::PointerAction action, int finger, float x, float y) {
        pointer.apply(action, finger, {x, y});
    });
    TouchJoystick& stick = *t.object("stick").getComponent<TouchJoystick>();
    TouchButton& fire = *t.object("fire").getComponent<TouchButton>();
    std::vector<float> up;
    std::vector<bool> firing;
    for (std::int64_t frame = 2; frame <= 6; ++frame) {
        // Due entries run before the frame, so each reading shows the state after that frame's
        // touches. The drag to y 520 gives (620 - 520) / 100 = 1 from frame 2 until the lift in
        // frame 6, and the button is held in frames 3 and 4.
        timeline->runDue(t.world, frame, 0.0);
        t.frames(1);
        up.push_back(stick.deflection().y);
        firing.push_back(fire.isHeld());
    }
    EXPECT_EQ(up, (std::vector<float>{1, 1, 1, 1, 0}));
    EXPECT_EQ(firing, (std::vector<bool>{false, true, true, false, false}));

    // Fingers 0 and 10 are refused, as are a finger on a tap and a position with one number. The
    // lift has to stay last, because the check after the loop reads the error it leaves behind.
    for (const char* bad :
         {R"([{"t": 0, "touch": [1, 2], "finger": 0}])", R"([{"t": 0, "drag": [1, 2], "finger": 10}])",
          R"([{"t": 0, "tap": [1, 2], "finger": 2}])", R"([{"t": 0, "lift": [1]}])"})
        EXPECT_FALSE(InputTimeline::fromJson(json::parse(bad), "fingers.json", error)) << bad;
    EXPECT_NE(error.find("\"lift\" must be a screen position"), std::string::npos) << error;
}

TEST_F(WindowPointerTest, AWidgetDestroyedWhileHeldIsLetGoQuietly) {
    pointer.down(WindowPointer::mouse, {640, 360});
    // Destroying the canvas takes its button with it while the mouse still holds that button. The
    // release must not touch the dead widget, yet it still counts as taken.
    t.world.destroy(t.object("top"));
    t.frames(1);
    EXPECT_TRUE(pointer.up(WindowPointer::mouse, {640, 360}));
    EXPECT_EQ(Tally::clicks, 0);
}

} // namespace
} // namespace hari::test
