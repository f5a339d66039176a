/*
 * Drives on-screen buttons and sticks by calling their pointer methods directly, then reads the
 * result from the same Input that keyboard bindings feed. A pointer call is followed by a frame
 * before the input is read, because presses, releases and axis values are checked as that frame
 * sees them. The cases cover holding, releasing, hiding a widget in mid-use, and clicks scripted
 * through a timeline.
 */
#include "support/TestWorld.h"

#include "engine/input/InputTimeline.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchJoystick.h"

namespace hari::test {
namespace {

using nlohmann::json;

const json bindings = json::parse(R"({
  "buttons": {"Fire1": ["left ctrl"], "Jump": ["space"]},
  "axes": {"Horizontal": {"negative": ["a"], "positive": ["d"], "snap": true},
           "Vertical": {"negative": ["s"], "positive": ["w"]},
           "Turn": {"negative": ["q"], "positive": ["e"]}}
})");

const json controls = json::parse(R"({"objects": [
    {"id": "fire", "components": [{"type": "TouchButton", "button": "Fire1"}]},
    {"id": "stick", "components": [{"type": "TouchJoystick"}]},
    {"id": "turn", "components": [{"type": "TouchJoystick", "horizontalAxis": "Turn", "verticalAxis": ""}]}
]})");

class TouchWidgets : public ::testing::Test {
protected:
    // The bindings go in before the scene so that the buttons and axes named by the widgets are
    // known when the first frame runs. A failed load ends the setup at once.
    void SetUp() override {
        ASSERT_TRUE(t.world.input.loadBindings(bindings, "test bindings"));
        t.load(controls);
        t.frames(1);
    }
    TouchButton& fire() { return *t.object("fire").getComponent<TouchButton>(); }
    TouchJoystick& stick() { return *t.object("stick").getComponent<TouchJoystick>(); }
    Input& input() { return t.world.input; }

    TestWorld t;
};

TEST_F(TouchWidgets, AButtonIsHeldFromPointerDownToPointerUp) {
    fire().pointerDown();
    t.frames(1);
    EXPECT_TRUE(input().getButtonDown("Fire1"));
    // A repeated pointer down is not counted: the single pointer up below is enough to release the
    // button, and a further one changes nothing.
    fire().pointerDown();
    t.frames(2);
    EXPECT_TRUE(input().getButton("Fire1"));
    EXPECT_TRUE(fire().isHeld());
    fire().pointerUp();
    t.frames(1);
    EXPECT_TRUE(input().getButtonUp("Fire1"));
    fire().pointerUp();
    t.frames(1);
    EXPECT_FALSE(input().getButton("Fire1"));
}

TEST_F(TouchWidgets, AButtonHiddenOrRenamedWhileHeldLetsGoOfWhatItPressed) {
    fire().pointerDown();
    t.frames(1);
    // The widget must release the button it pressed, not the one it names now. If it looked the
    // name up again on release, Fire1 would stay held.
    fire().button = "Jump";
    t.object("fire").setActive(false);
    t.frames(1);
    EXPECT_TRUE(input().getButtonUp("Fire1"));
    EXPECT_FALSE(input().getButton("Jump"));
    EXPECT_FALSE(fire().isHeld());

    fire().pointerDown();
    t.frames(1);
    EXPECT_FALSE(input().getButton("Jump"));
    EXPECT_TRUE(logged(log::Level::Warning, "TouchButton 'fire' is hidden; the pointer down does nothing"));
}

TEST_F(TouchWidgets, AButtonWithNoNameWarnsAndPressesNothing) {
    fire().button.clear();
    fire().pointerDown();
    fire().click();
    EXPECT_FALSE(fire().isHeld());
    EXPECT_TRUE(logged(log::Level::Warning, "TouchButton 'fire' names no input button; the click does nothing"));
}

TEST_F(TouchWidgets, TheTimelinesClickTapsTheButtonForOneFrame) {
    std::string error;
    auto timeline = InputTimeline::fromJson(json::parse(R"([{"frame": 3, "click": "#fire"}])"), "steps.json", error);
    ASSERT_TRUE(timeline) << error;
    std::vector<bool> held;
    // Setup has already run one frame, so the loop starts at 2. Steps run before the frame they
    // are due in, so the click of frame 3 shows in that frame's input, the second entry, and is
    // gone in the next.
    for (std::int64_t frame = 2; frame <= 5; ++frame) {
        timeline->runDue(t.world, frame, 0.0);
        t.frames(1);
        held.push_back(input().getButton("Fire1"));
    }
    EXPECT_EQ(held, (std::vector<bool>{false, true, false, false}));
}

TEST_F(TouchWidgets, AStickFeedsItsAxesClampedToTheUnitCircle) {
    struct Case {
        math::Vec2 offset;
        math::Vec2 fed;
    };
    // An offset longer than 1 is scaled back to length 1 with its direction kept: (3, 4) has
    // length 5 and gives (0.6, 0.8). One NaN coordinate voids the whole offset, so the good 1.0
    // beside it is dropped too.
    const Case cases[] = {
        {{0.5f, -0.25f}, {0.5f, -0.25f}},
        {{3.0f, 4.0f}, {0.6f, 0.8f}},
        {{-2.0f, 0.0f}, {-1.0f, 0.0f}},
        {{NAN, 1.0f}, {0.0f, 0.0f}},
    };
    stick().pointerDown();
    for (const Case& c : cases) {
        stick().pointerDrag(c.offset);
        t.frames(1);
        EXPECT_NEAR(input().getAxisRaw("Horizontal"), c.fed.x, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(input().getAxisRaw("Vertical"), c.fed.y, 1e-5f) << c.offset.x << "," << c.offset.y;
    }
    stick().pointerUp();
    t.frames(1);
    EXPECT_FLOAT_EQ(input().getAxisRaw("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input().getAxisRaw("Vertical"), 0.0f);
    EXPECT_FALSE(stick().isHeld());
}

TEST_F(TouchWidgets, AStickHiddenWhileDraggedReturnsToTheCentreAndIgnoresLaterDrags) {
    stick().pointerDrag({0.0f, 1.0f});
    t.frames(1);
    EXPECT_FLOAT_EQ(input().getAxisRaw("Vertical"), 1.0f) << "a drag without a pointer down counts as one";
    t.object("stick").setActive(false);
    // This drag arrives after the hiding and before the next frame. It must neither move the stick
    // nor count as a new pointer down, as the first drag did.
    stick().pointerDrag({1.0f, 0.0f});
    t.frames(1);
    EXPECT_FLOAT_EQ(input().getAxisRaw("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(input().getAxisRaw("Horizontal"), 0.0f);
}

TEST_F(TouchWidgets, AStickFeedsOnlyTheAxesItNames) {
    TouchJoystick& turn = *t.object("turn").getComponent<TouchJoystick>();
    // The stick is pushed on both axes. The 0.5 upwards must neither reach Vertical, which belongs
    // to the other stick, nor log an error about an axis.
    turn.pointerDrag({-0.5f, 0.5f});
    t.frames(1);
    EXPECT_FLOAT_EQ(input().getAxisRaw("Turn"), -0.5f);
    EXPECT_FLOAT_EQ(input().getAxisRaw("Vertical"), 0.0f);
    EXPECT_FALSE(logged(log::Level::Error, "Input axis"));
}

} // namespace
} // namespace hari::test
