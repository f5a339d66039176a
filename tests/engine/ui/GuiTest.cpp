/*
 * Checks the immediate drawing calls that components make in onGui and the list of items they
 * leave behind. A Prompt component draws a label and a box while it is switched on. The tests load
 * it, run frames and compare the recorded items or their dump. They rely on items staying readable
 * after a frame until the next one replaces them. The last test checks that a faulty text style is
 * reported when the scene loads.
 */
#include "UiFixture.h"
#include "support/TestWorld.h"

#include "engine/core/TypeBuilder.h"
#include "engine/dump/StateDump.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiStyle.h"

namespace hari::test {
namespace {

using nlohmann::json;

/// Draws a prompt while `show` is set, the way interaction prompts do.
class Prompt final : public Component {
public:
    bool show = true;
    std::string key = "e";
    GuiStyle textStyle;

    void onGui(Gui& gui) override {
        if (!show)
            return;
        // The halving is done in whole numbers before the cast, so positions stay on whole pixels:
        // a width of 801 gives 801 / 2 - 50 = 350.
        gui.label(ScreenRect{static_cast<float>(gui.screenWidth / 2 - 50), static_cast<float>(gui.screenHeight - 65),
                             100, 50},
                  "[" + key + "] Check", textStyle);
        gui.box(ScreenRect{0, 0, 10, 10});
    }

    static void describe(TypeBuilder<Prompt>& t) {
        t.field("show", &Prompt::show).field("key", &Prompt::key).field("textStyle", &Prompt::textStyle);
    }
};

class GuiFrames : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = [] {
            types().add<Prompt>("Prompt");
            return true;
        }();
        (void)registered;
    }
    TestWorld t;
};

TEST_F(GuiFrames, LabelsDrawnInAFrameAreRecordedUntilTheNextFrame) {
    t.load(json::parse(R"({"objects": [{"id": "eyes", "components": [{"type": "Prompt", "key": "f",
        "textStyle": {"fontSize": 20, "color": [1, 1, 0], "alignment": "MiddleCenter"}}]}]})"));
    // An odd width, set before the frame that draws, shows that the label's position is rounded
    // down.
    t.world.gui.screenWidth = 801;
    t.frames(1);
    ASSERT_EQ(t.world.gui.items().size(), 2u);
    const GuiItem& label = t.world.gui.items()[0];
    EXPECT_EQ(label.kind, GuiItem::Kind::Label);
    EXPECT_EQ(label.text, "[f] Check");
    EXPECT_EQ(label.rect, (ScreenRect{350, 655, 100, 50}));
    // The scene gives three colour components, and the missing alpha is filled in as 1.
    EXPECT_EQ(label.style, (GuiStyle{20, {1, 1, 0, 1}, TextAlignment::MiddleCenter}));
    EXPECT_EQ(t.world.gui.items()[1].kind, GuiItem::Kind::Box);

    t.frames(1);
    EXPECT_EQ(t.world.gui.items().size(), 2u) << "each frame draws afresh, not on top of the last one";
    t.object("eyes").getComponent<Prompt>()->show = false;
    t.frames(1);
    EXPECT_TRUE(t.world.gui.items().empty());
}

// The prompt's own `show` is true by default, so the inactive object is the one reason nothing is
// drawn.
TEST_F(GuiFrames, AnInactiveObjectDrawsNothing) {
    t.load(json::parse(R"({"objects": [{"id": "eyes", "active": false, "components": [{"type": "Prompt"}]}]})"));
    t.frames(1);
    EXPECT_TRUE(t.world.gui.items().empty());
}

TEST_F(GuiFrames, TheDumpListsWhatTheLastFrameDrew) {
    t.load(json::parse(R"({"objects": [{"id": "eyes", "components": [{"type": "Prompt"}]}]})"));
    t.frames(1);
    // Added after the frame, so it follows the prompt's label and box as the third item. It is
    // given a point and no size, and the dump therefore shows a width and height of 0.
    t.world.gui.label(math::Vec2(5, 6), "loose");
    const json gui = dumpState(t.world)["gui"];
    ASSERT_EQ(gui.size(), 3u);
    EXPECT_EQ(gui[0], json::parse(R"({"kind": "Label", "rect": [590, 655, 100, 50], "text": "[e] Check",
        "style": {"fontSize": 14, "color": [1, 1, 1, 1], "alignment": "UpperLeft"}})"));
    EXPECT_EQ(gui[1]["kind"], "Box");
    EXPECT_EQ(gui[2]["rect"], json::parse("[5, 6, 0, 0]"));
}

TEST_F(GuiFrames, BadStylesAreLoadErrors) {
    struct Case {
        json style;
        std::string error;
    };
    // The cases are a value out of range, an unknown key, an unknown alignment name and a style
    // that is a string and not an object.
    for (const Case& c :
         {Case{{{"fontSize", 0}}, "fontSize: must be above 0"}, Case{{{"font", "Arial"}}, "font: unknown field"},
          Case{{{"alignment", "Middle"}}, "alignment: expected one of"}, Case{"bold", "expected an object"}}) {
        const std::vector<std::string> errors = loadErrors(
            {{"objects", {{{"id", "eyes"}, {"components", {{{"type", "Prompt"}, {"textStyle", c.style}}}}}}}});
        EXPECT_TRUE(anyContains(errors, "field 'Prompt.textStyle': " + c.error)) << json(errors).dump();
    }
}

} // namespace
} // namespace hari::test
