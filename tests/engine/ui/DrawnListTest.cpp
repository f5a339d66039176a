/*
 * Checks the list of what a frame really put on the screen: which items it holds, their clipped
 * rectangles, text, opacity and whether a pointer reaches them. The fixture loads one scene whose
 * objects each stand for a special case, such as being transparent, off screen or covered, and
 * runs a frame to fill the list. Tests then look items up by id and compare them with expected
 * values. The last test adds immediate labels and an advertisement, which must come after the
 * widgets in the list.
 */
#include "support/TestWorld.h"

#include "engine/ads/SimulatedAdvertising.h"
#include "engine/dump/StateDump.h"
#include "engine/ui/DrawnList.h"

#include <optional>

namespace hari::test {
namespace {

using nlohmann::json;

// A canvas laid out at the screen's own 1280x720, so layout pixels are screen pixels.
const json screen = json::parse(R"({"objects": [
    {"id": "canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}]},
    {"id": "dim", "parent": "canvas", "size": [3000, 2000], "components": [{"type": "Image", "color": [0, 0, 0, 0.5]}]},
    {"id": "clear", "parent": "canvas", "components": [{"type": "Image", "color": [1, 1, 1, 0]}]},
    {"id": "empty", "parent": "canvas", "components": [{"type": "Image", "fillAmount": 0}]},
    {"id": "blank", "parent": "canvas", "components": [{"type": "Text"}]},
    {"id": "away", "parent": "canvas", "anchor": "UpperCenter", "anchoredPosition": [0, 400], "size": [200, 50],
     "components": [{"type": "Text", "text": "Far above"}]},
    {"id": "edge", "parent": "canvas", "anchor": "LowerLeft", "size": [100, 100], "components": [{"type": "Image"}]},
    {"id": "ok", "parent": "canvas", "anchoredPosition": [0, 100], "size": [200, 50],
     "components": [{"type": "Image", "color": [0.2, 0.3, 0.5, 0.9]}, {"type": "Button"}]},
    {"id": "okLabel", "parent": "ok", "size": [200, 50], "components": [{"type": "Text", "text": "OK", "color": [1, 1, 1, 0.8]}]},
    {"id": "locked", "parent": "canvas", "size": [200, 50], "components": [{"type": "Button", "interactable": false}]},
    {"id": "under", "parent": "canvas", "anchoredPosition": [0, -100], "size": [200, 50], "components": [{"type": "Button"}]},
    {"id": "cover", "parent": "canvas", "anchoredPosition": [0, -100], "size": [300, 80], "components": [{"type": "Button"}]},
    {"id": "fire", "parent": "canvas", "anchor": "LowerRight", "anchoredPosition": [-100, 100], "size": [100, 100],
     "components": [{"type": "TouchButton", "button": "Fire1"}]},
    {"id": "fireLabel", "parent": "fire", "anchoredPosition": [0, -30], "size": [100, 30], "components": [{"type": "Text", "text": "Attack"}]},
    {"id": "off", "parent": "canvas", "active": false, "components": [{"type": "Text", "text": "Hidden"}]}
]})");

class Drawn : public ::testing::Test {
protected:
    void SetUp() override {
        t.load(screen);
        t.frames(1);
    }
    /// What the object `id` drew (of `kind` when given; an object may draw an image and a button).
    std::optional<DrawnItem> item(const std::string& id, std::optional<DrawnItem::Kind> kind = {}) const {
        // Returns the first match as a copy, which stays valid when the list is built again.
        // Without a kind, an object that draws both an image and a button, like "ok", gives
        // whichever is listed first.
        for (const DrawnItem& i : t.world.drawn.items())
            if (i.id == id && (!kind || i.kind == *kind))
                return i;
        return std::nullopt;
    }
    TestWorld t;
};

TEST_F(Drawn, OnlyWhatReachesTheScreenIsListedClippedToIt) {
    struct Case {
        const char* id;
        bool listed;
        ScreenRect visible;
    };
    // Screen y runs down from the top, while anchored positions run up. "ok" is centred 100 above
    // the middle, at (640, 260), so its 200x50 rectangle starts at (540, 235). "edge" is centred
    // on the lower left corner, so just 50x50 of its 100x100 remains visible.
    for (const Case& c : {Case{"dim", true, {0, 0, 1280, 720}}, Case{"clear", false, {}}, Case{"empty", false, {}},
                          Case{"blank", false, {}}, Case{"away", false, {}}, Case{"off", false, {}},
                          Case{"edge", true, {0, 670, 50, 50}}, Case{"ok", true, {540, 235, 200, 50}},
                          Case{"okLabel", true, {540, 235, 200, 50}}}) {
        const std::optional<DrawnItem> drawn = item(c.id);
        EXPECT_EQ(drawn.has_value(), c.listed) << c.id;
        if (drawn && c.listed) {
            EXPECT_EQ(drawn->visible, c.visible) << c.id;
        }
    }
    EXPECT_EQ(item("edge")->rect, (ScreenRect{-50, 670, 100, 100})) << "the placement itself is kept for drawing";
}

TEST_F(Drawn, ItemsCarryTheirKindTextOpacityAndWhetherAPointerReachesThem) {
    struct Case {
        const char* id;
        DrawnItem::Kind kind;
        const char* text;
        float opacity;
        bool takesInput;
    };
    using K = DrawnItem::Kind;
    // A button takes its text from a child label: "ok" reports "OK" and "fire" reports "Attack".
    // "ok" has the 0.9 alpha of its own image, whereas its label keeps 0.8. "under" lies wholly
    // beneath the larger "cover", so a pointer reaches "cover" alone, and "locked" takes no input
    // because it is not interactable.
    for (const Case& c : {Case{"dim", K::Image, "", 0.5f, false}, Case{"ok", K::Button, "OK", 0.9f, true},
                          Case{"okLabel", K::Text, "OK", 0.8f, false}, Case{"locked", K::Button, "", 0.4f, false},
                          Case{"under", K::Button, "", 1.0f, false}, Case{"cover", K::Button, "", 1.0f, true},
                          Case{"fire", K::TouchButton, "Attack", 0.35f, true}}) {
        // The kind is needed for "ok", which is listed both as an image and as a button.
        const std::optional<DrawnItem> drawn = item(c.id, c.kind);
        ASSERT_TRUE(drawn) << c.id;
        EXPECT_EQ(drawn->kind, c.kind) << c.id;
        EXPECT_EQ(drawn->text, c.text) << c.id;
        EXPECT_FLOAT_EQ(drawn->opacity, c.opacity) << c.id;
        EXPECT_EQ(drawn->takesInput, c.takesInput) << c.id;
    }
    const json dumped = dumpState(t.world)["drawn"];
    ASSERT_FALSE(dumped.empty());
    // The dump gives the part on the screen, 1280x720, and not the full 3000x2000 of the image.
    EXPECT_EQ(dumped[0], json({{"kind", "Image"},
                               {"id", "dim"},
                               {"name", "dim"},
                               {"text", ""},
                               {"rect", {0, 0, 1280, 720}},
                               {"opacity", 0.5},
                               {"takesInput", false}}));
}

TEST_F(Drawn, ImmediateLabelsFollowTheWidgetsAndAnAdvertisementCoversThemAll) {
    t.world.gui.label(math::Vec2(10, 10), "Score 3");
    t.world.gui.label(math::Vec2(10, 40), "");
    // The labels were added after the frame, so the list is built again by hand. Running another
    // frame would start the immediate drawing afresh and lose them. The empty label must not be
    // listed, which leaves "Score 3" as the last item.
    t.world.drawn.build(t.world);
    const DrawnItem& last = t.world.drawn.items().back();
    EXPECT_EQ(last.kind, DrawnItem::Kind::Label);
    EXPECT_EQ(last.text, "Score 3");
    EXPECT_GT(last.visible.width, 0.0f) << "a label at a point takes the room of its text";

    t.world.setAds(std::make_unique<SimulatedAdvertising>(t.world.time, AdMode::Overlay));
    t.world.ads().showInterstitial();
    t.frames(1);
    const std::vector<DrawnItem>& items = t.world.drawn.items();
    // Both widgets took input before the advertisement, as the previous test shows, so the change
    // comes from the cover.
    EXPECT_FALSE(item("ok", DrawnItem::Kind::Button)->takesInput) << "the advertisement takes the pointer";
    EXPECT_FALSE(item("fire")->takesInput);
    ASSERT_GE(items.size(), 2u);
    // The last item is the one drawn in front, here the advertisement's own button.
    EXPECT_EQ(items.back().kind, DrawnItem::Kind::Button);
    EXPECT_EQ(items.back().text, "Close");
    EXPECT_EQ(items.back().name, "Advertisement");
    EXPECT_FALSE(items.back().takesInput) << "an interstitial can be closed only after its countdown";
    bool titled = false;
    for (const DrawnItem& i : items)
        titled = titled || i.text == "Advertisement";
    EXPECT_TRUE(titled);
}

} // namespace
} // namespace hari::test
