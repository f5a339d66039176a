/*
 * Checks how interface widgets are read from a scene, placed on the screen, dumped, copied and
 * kept within their ranges. Most tests share one scene in which a canvas holds a bar, the bar
 * holds a label and an icon, and a slider stands outside the canvas. A rectangle follows from the
 * widget's anchor and offset inside its nearest parent widget, then from the canvas scale. Further
 * tests set images and sliders directly, or load small scenes to check anchor presets and the
 * errors that bad fields give.
 */
#include "UiFixture.h"
#include "support/TestWorld.h"

#include "engine/dump/StateDump.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace hari::test {
namespace {

using nlohmann::json;

// A 640x360 canvas on the default 1280x720 screen doubles every layout pixel.
const json hud = json::parse(R"({"objects": [
    {"id": "canvas", "components": [{"type": "Canvas", "referenceResolution": [640, 360], "sortingOrder": 2}]},
    {"id": "bar", "parent": "canvas", "anchor": "UpperLeft", "anchoredPosition": [60, -20], "size": [100, 20],
     "components": [{"type": "Image", "sprite": "White", "color": [1, 0, 0, 0.5], "fillAmount": 1.5}]},
    {"id": "label", "parent": "bar", "anchor": [1, 0.5], "anchoredPosition": [10, 0], "size": [40, 10],
     "components": [{"type": "Text", "text": "HP", "alignment": "MiddleRight"}]},
    {"id": "group", "parent": "bar"},
    {"id": "icon", "parent": "group", "anchor": "LowerLeft", "size": [10, 10], "components": [{"type": "Image"}]},
    {"id": "loose", "anchor": "LowerRight", "anchoredPosition": [-50, 25],
     "components": [{"type": "Slider", "minValue": 0, "maxValue": 10, "value": 15}]},
    {"id": "plain"}
]})");

class Hud : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the load: the bar's image names this sprite, and an unknown sprite
        // name is a load error.
        t.world.assets.add(AssetKind::Sprite, "White");
        t.load(hud);
        t.frames(1);
    }
    TestWorld t;
};

TEST_F(Hud, WidgetsAreReadWithTheirLayout) {
    // In an anchor y runs upwards, so UpperLeft reads as (0, 1), and an offset of -20 moves the
    // bar down from the top edge.
    const RectLayout& bar = layoutOf(t.object("bar"));
    EXPECT_EQ(bar.anchor, math::Vec2(0, 1));
    EXPECT_EQ(bar.anchoredPosition, math::Vec2(60, -20));
    EXPECT_EQ(bar.size, math::Vec2(100, 20));
    EXPECT_EQ(layoutOf(t.object("label")).anchor, math::Vec2(1, 0.5f));
    // An object that gives no layout fields reads as the default layout.
    EXPECT_EQ(layoutOf(t.object("plain")), RectLayout{});

    const Image& image = *t.object("bar").getComponent<Image>();
    EXPECT_EQ(image.sprite.name, "White");
    EXPECT_EQ(image.color, math::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(t.object("label").getComponent<Text>()->alignment, TextAlignment::MiddleRight);
}

TEST_F(Hud, WidgetsArePlacedInsideTheirParentWidgetAndScaledByTheCanvas) {
    // The offset places the widget's centre. In layout pixels the bar's centre is 60 from the left
    // and 20 from the top; taking off half of 100x20 leaves the corner at (10, 10), and the scale
    // of 2 gives (20, 20) and 200x40.
    EXPECT_EQ(t.object("bar").getComponent<Image>()->screenRect(), (ScreenRect{20, 20, 200, 40}));
    // The label hangs on the middle of the bar's right edge, (110, 20) in layout pixels. With the
    // offset its centre is (120, 20) and its corner (100, 15), doubled to (200, 30).
    EXPECT_EQ(t.object("label").getComponent<Text>()->screenRect(), (ScreenRect{200, 30, 80, 20}));
    // An object without a widget in between passes the placement through.
    EXPECT_EQ(t.object("icon").getComponent<Image>()->screenRect(), (ScreenRect{10, 50, 20, 20}));
    // Outside any canvas the layout is in screen pixels.
    EXPECT_EQ(t.object("loose").getComponent<Slider>()->screenRect(), (ScreenRect{1180, 645, 100, 100}));

    // The width now asks for a scale of 1 and the height for 2; the bar is expected at scale 1. No
    // frame runs in between, so the rectangle has to be worked out from the screen size when asked
    // for.
    t.world.gui.screenWidth = 640;
    t.world.gui.screenHeight = 720;
    EXPECT_EQ(t.object("bar").getComponent<Image>()->screenRect(), (ScreenRect{10, 10, 100, 20}));
}

TEST_F(Hud, TheDumpShowsTheLayoutOfWidgetObjectsOnly) {
    const json dump = dumpState(t.world);
    json bar, plain;
    for (const json& o : dump["objects"]) {
        if (o["id"] == "bar")
            bar = o;
        if (o["id"] == "plain")
            plain = o;
    }
    EXPECT_EQ(bar["rect"], json::parse(R"({"anchor": [0, 1], "anchoredPosition": [60, -20], "size": [100, 20]})"));
    EXPECT_FALSE(plain.contains("rect"));
    // The scene says 1.5; the dump shows the clamped amount.
    EXPECT_EQ(bar["components"][0]["fillAmount"], 1.0);
    EXPECT_EQ(bar["components"][0]["sprite"], "White");
}

TEST_F(Hud, CopiesKeepTheLayout) {
    GameObject& copy = t.world.instantiate(t.object("bar"));
    EXPECT_EQ(layoutOf(copy), layoutOf(t.object("bar")));
    EXPECT_EQ(copy.getComponent<Image>()->fillAmount(), 1.0f);
}

TEST(Image, FillAmountStaysWithinZeroToOne) {
    TestWorld t;
    Image& image = t.world.createObject().addComponent<Image>();
    EXPECT_EQ(image.fillAmount(), 1.0f);
    struct Case {
        float set;
        float read;
    };
    // These fractions are exact in binary, so plain equality is enough.
    for (const Case& c : {Case{0.25f, 0.25f}, Case{-0.5f, 0.0f}, Case{3.0f, 1.0f}, Case{0.0f, 0.0f}}) {
        image.setFillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.read) << c.set;
    }
    EXPECT_TRUE(t.world.call(image, "SetFillAmount", 0.75f));
    EXPECT_EQ(image.fillAmount(), 0.75f);
}

TEST(Image, AFillAmountFromTheSceneIsClampedWhenItsObjectFirstShows) {
    TestWorld t;
    // The object starts inactive with an amount of -2. Activating it must be enough for the clamp,
    // as no frame runs before the check.
    t.load(json::parse(R"({"objects": [{"id": "ring", "active": false,
        "components": [{"type": "Image", "fillAmount": -2}]}]})"));
    t.object("ring").setActive(true);
    EXPECT_EQ(t.object("ring").getComponent<Image>()->fillAmount(), 0.0f);
}

TEST_F(Hud, ASliderValueFromTheSceneIsClampedIntoItsRange) {
    // The scene gives 15 in a range of 0 to 10.
    EXPECT_EQ(t.object("loose").getComponent<Slider>()->value(), 10.0f);
}

TEST(Slider, TheValueFollowsTheRange) {
    TestWorld t;
    Slider& s = t.world.createObject().addComponent<Slider>();
    // The range is set first, so that 80 lies inside it when the value is set.
    s.setMaxValue(100.0f);
    s.setValue(80.0f);
    EXPECT_EQ(s.value(), 80.0f);
    EXPECT_FLOAT_EQ(s.normalizedValue(), 0.8f);
    // Lowering the maximum pulls the stored value along, from 80 to 50, without another setValue.
    s.setMaxValue(50.0f);
    EXPECT_EQ(s.value(), 50.0f);
    // A range given backwards still holds the value between its two ends.
    s.setMinValue(60.0f);
    EXPECT_EQ(s.value(), 50.0f);
    // The minimum is 60 and the maximum 50 at this point, so the value is held between 50 and 60
    // and 70 ends up at 60.
    s.setValue(70.0f);
    EXPECT_EQ(s.value(), 60.0f);
    s.setMinValue(0.0f);
    s.setValue(-3.0f);
    EXPECT_EQ(s.value(), 0.0f);

    s.wholeNumbers = true;
    // Whole numbers round to the nearest, not down: 12.6 becomes 13.
    s.setValue(12.6f);
    EXPECT_EQ(s.value(), 13.0f);
    // The operation called by name accepts an int for its float argument.
    EXPECT_TRUE(t.world.call(s, "SetValue", 7));
    EXPECT_EQ(s.value(), 7.0f);
}

TEST(WidgetLoad, AnchorPresetsNameTheCornersEdgesAndCentre) {
    struct Case {
        const char* preset;
        math::Vec2 anchor;
    };
    for (const Case& c :
         {Case{"UpperLeft", {0, 1}}, Case{"UpperCenter", {0.5f, 1}}, Case{"MiddleLeft", {0, 0.5f}},
          Case{"MiddleCenter", {0.5f, 0.5f}}, Case{"MiddleRight", {1, 0.5f}}, Case{"LowerRight", {1, 0}}}) {
        TestWorld t;
        // The extra braces count: the innermost pairs make an object, and one more level around it
        // makes "components" an array holding that object.
        t.load({{"objects", {{{"id", "w"}, {"anchor", c.preset}, {"components", {{{"type", "Text"}}}}}}}});
        EXPECT_EQ(layoutOf(t.object("w")).anchor, c.anchor) << c.preset;
    }
}

TEST(WidgetLoad, BadLayoutsAndWidgetFieldsAreLoadErrors) {
    struct Case {
        json object;
        std::string error;
    };
    // Each case gives the fields of one object and a part of the error line it must cause.
    const std::vector<Case> cases{
        {{{"anchor", {1.5, 0}}}, "object 'w', field 'anchor': anchor coordinates must lie within 0..1"},
        {{{"anchor", "Middle"}}, "field 'anchor': expected one of UpperLeft"},
        {{{"anchor", {0.5}}}, "field 'anchor': expected an array of 2 numbers or a preset name"},
        {{{"size", {-1, 5}}}, "field 'size': a size cannot be negative"},
        {{{"anchoredPosition", "left"}}, "field 'anchoredPosition': expected an array of 2 numbers"},
        {{{"components", {{{"type", "Text"}, {"alignment", "Centre"}}}}}, "field 'Text.alignment': expected one of"},
        {{{"components", {{{"type", "Image"}, {"sprite", "Missing"}}}}}, "field 'Image.sprite': no sprite 'Missing'"},
        {{{"components", {{{"type", "Canvas"}, {"referenceResolution", {0, 600}}}}}},
         "field 'Canvas.referenceResolution': must be above 0 both ways"},
    };
    for (const Case& c : cases) {
        json object = c.object;
        // The id is added to a copy of the case's fields; the first expected error names the
        // object by it.
        object["id"] = "w";
        const std::vector<std::string> errors = loadErrors({{"objects", {object}}});
        // Other errors may stand beside the expected one; the message lists what was found when it
        // is absent.
        EXPECT_TRUE(anyContains(errors, c.error)) << c.error << "\n got: " << json(errors).dump();
    }
}

} // namespace
} // namespace hari::test
