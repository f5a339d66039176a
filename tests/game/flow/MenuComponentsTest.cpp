/*
 * Tests small menu components one by one, each in a TestWorld whose scene is written as JSON
 * inside the test. A value such as "#title" in that JSON refers to the object with that id.
 * Loading the scene starts the components; the tests then advance frames, switch objects off and
 * on or call the component, and read its fields, the active flags or the log. Where timing matters
 * the frame step is given explicitly, so the expected numbers can be worked out by hand.
 */
#include "support/TestWorld.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/flow/FillImageAnim.h"
#include "game/flow/MenuManager.h"
#include "game/flow/PauseMenuOptions.h"
#include "game/flow/RotationAnimation.h"

namespace hari::test {
namespace {

using nlohmann::json;

// On being shown, the component takes the image's present fill as its target, empties the image
// and fills it again in steps. Hiding and showing it repeats this with whatever fill it finds
// then.
TEST(FillImageAnim, RefillsUpToTheFillItWasShownWith) {
    TestWorld t;
    t.load({{"objects",
             {{{"id", "ring"}, {"components", {{{"type", "FillImageAnim"}}}}},
              {{"id", "fill"}, {"parent", "ring"}, {"components", {{{"type", "Image"}, {"fillAmount", 1.0}}}}}}}});
    Image& fill = *t.object("fill").getComponent<Image>();
    EXPECT_EQ(fill.fillAmount(), 0.0f) << "emptied when shown";
    t.run(0.2f, 1.0f / 30.0f);
    const float startedAt = fill.fillAmount();
    // With 0.02 a frame, 49 frames give 0.98 and the fiftieth gives 1. Had the refill run during
    // all of the first 0.2 seconds, about six steps would already be in and this would pass 1, so
    // the check also pins a short wait at the start.
    t.frames(49, 1.0f / 30.0f);
    EXPECT_LT(fill.fillAmount(), 1.0f);
    t.frames(2, 1.0f / 30.0f);
    EXPECT_NEAR(fill.fillAmount(), 1.0f, 1e-4f) << "50 steps of 0.02, from " << startedAt;

    t.object("ring").setActive(false);
    // Changed while the ring is hidden, so the component meets 0.4 as the fill when it is shown
    // again.
    fill.setFillAmount(0.4f);
    t.object("ring").setActive(true);
    t.run(2.0f, 1.0f / 30.0f);
    // The target is 20 steps away and 60 frames have run. The tolerance is just over one step of
    // 0.02, so stopping a step off still passes.
    EXPECT_NEAR(fill.fillAmount(), 0.4f, 0.021f) << "the partial fill is the new target";
}

TEST(MenuManager, ShowsOnePanelAtATimeAndEscapeGoesBackToTheMainPanel) {
    const std::vector<std::string> panels{"SplashScreen",      "mainMenuScreen", "SettingsScreen",
                                          "LeaderBoardScreen", "LevelScreen",    "ShopScreen",
                                          "StatsScreen",       "SucessDialog",   "GameplayScreen"};
    json manager = {{"type", "MenuManager"}};
    json objects = json::array();
    // One string serves as object id, as field name and, after "Show_", as method name.
    // "ShopScreen" gives the field ShopScreen, the reference "#ShopScreen" and the call
    // Show_ShopScreen, so a new panel needs only a new entry.
    for (const std::string& p : panels) {
        manager[p] = "#" + p;
        objects.push_back({{"id", p}});
    }
    objects.push_back({{"id", "menu"}, {"components", {manager}}});
    TestWorld t;
    t.load({{"objects", objects}});
    auto& menu = *t.object("menu").getComponent<flow::MenuManager>();
    for (const std::string& shown : panels) {
        ASSERT_TRUE(t.world.call(menu, "Show_" + shown));
        for (const std::string& p : panels)
            EXPECT_EQ(t.object(p).activeSelf(), p == shown) << "showing " << shown << ": " << p;
        EXPECT_EQ(menu.currentScreen.get(), &t.object(shown));
    }
    // The loop ends on GameplayScreen, the last entry, so escape really has a panel to leave.
    t.world.input.pressKey("escape");
    t.frames(1);
    EXPECT_TRUE(t.object("mainMenuScreen").activeSelf());
    EXPECT_FALSE(t.object("GameplayScreen").activeSelf());
}

// The manager gets no panel references and shows nothing, so currentScreen is empty when the key
// arrives. The test expects a logged error that names the object.
TEST(MenuManager, RBeforeAnyPanelWasShownOnlyLogs) {
    TestWorld t;
    t.load({{"objects", {{{"id", "menu"}, {"components", {{{"type", "MenuManager"}}}}}}}});
    t.world.input.pressKey("r");
    t.frames(1);
    EXPECT_TRUE(logged(log::Level::Error, "MenuManager on 'menu': currentScreen is not set"));
}

TEST(PauseMenuOptions, DescribesTheEntryUnderThePointer) {
    TestWorld t;
    t.load({{"objects",
             {{{"id", "pause"},
               {"components",
                {{{"type", "PauseMenuOptions"},
                  {"SelectedItemText", "#title"},
                  {"SelectedItemInfoText", "#info"},
                  {"OptionsContainer", "#options"}}}}},
              {{"id", "title"}, {"components", {{{"type", "Text"}}}}},
              {{"id", "info"}, {"components", {{{"type", "Text"}}}}},
              {{"id", "options"}, {"active", false}}}}});
    auto& menu = *t.object("pause").getComponent<flow::PauseMenuOptions>();
    auto text = [&](const std::string& id) { return t.object(id).getComponent<Text>()->text; };
    struct Case {
        std::string name, info;
        bool options;
    };
    // The rows share one menu and run in order, so each begins with what the row before left. Quit
    // expects the same info and container state as Options just above it, so keep that in mind
    // when reordering.
    for (const Case& c :
         {Case{"Options", "Change graphics Options.", true}, Case{"Quit", "Change graphics Options.", true},
          Case{"Main Menu", "Go back to Main Menu.", false}, Case{"Load Game", "Load previously Saved Game.", false},
          Case{"Resume", "Resumes the Game.", false}}) {
        menu.OnHoverTextChange(c.name);
        EXPECT_EQ(text("title"), c.name);
        EXPECT_EQ(text("info"), c.info) << c.name;
        EXPECT_EQ(t.object("options").activeSelf(), c.options) << c.name;
    }
    // Options sets a title, an info text and a container state that all differ from those of
    // Resume, so Init has something to reset in each of the three.
    menu.OnHoverTextChange("Options");
    menu.Init();
    EXPECT_EQ(text("title"), "Resume");
    EXPECT_EQ(text("info"), "Resumes the Game.");
    EXPECT_FALSE(t.object("options").activeSelf());
}

TEST(RotationAnimation, TurnsAboutItsOwnZAxisBySpeedAndDirection) {
    struct Case {
        int speed, direction;
        float expected;
    };
    // Degrees per second are speed times direction, with a direction of 0 taken as 1: 90 and 0
    // give 90, while 90 and 2 give 180.
    for (Case c : {Case{90, 0, 90.0f}, Case{90, -1, -90.0f}, Case{90, 2, 180.0f}, Case{0, 1, 0.0f}}) {
        TestWorld t;
        t.load({{"objects",
                 {{{"id", "spinner"},
                   {"rotation", {0, 90, 0}},
                   {"components",
                    {{{"type", "RotationAnimation"}, {"rotationSpeed", c.speed}, {"direction", c.direction}}}}}}}});
        t.frames(10, 0.05f);
        // Ten frames of 0.05 make half a second, hence the factor 0.5. The turn is multiplied on
        // the right of the starting rotation, which makes it about the object's own z axis; on the
        // left it would be about the parent's.
        const math::Quat expected = math::fromEuler({0, 90, 0}) * math::angleAxis(c.expected * 0.5f, {0, 0, 1});
        EXPECT_LT(math::angle(t.object("spinner").localRotation, expected), 0.01f) << c.speed << " " << c.direction;
        auto& spin = *t.object("spinner").getComponent<flow::RotationAnimation>();
        // The field holds the step of a single frame, not the sum: at 90 degrees a second it is
        // 4.5.
        EXPECT_NEAR(spin.rotation, c.expected * 0.05f, 1e-4f);
        EXPECT_EQ(spin.direction, c.direction == 0 ? 1 : c.direction);
    }
}

TEST(SoundOnEnable, PlaysEachTimeItsObjectIsShown) {
    TestWorld t;
    ASSERT_TRUE(t.world.loadAssets(std::filesystem::path(HARI_SOURCE_DIR) / "assets"));
    t.load(
        {{"objects",
          {{{"id", "chime"},
            {"name", "OnEnableSound"},
            {"components", {{{"type", "AudioSource"}, {"clip", "Swing"}, {"loop", true}}}}},
           {{"id", "panel"}, {"components", {{{"type", "SoundOnEnable"}}}}},
           {{"id", "silent"}, {"name", "Silent"}, {"active", false}, {"components", {{{"type", "SoundOnEnable"}}}}}}}});
    AudioSource& chime = *t.object("chime").getComponent<AudioSource>();
    EXPECT_TRUE(chime.isPlaying()) << "the source of the object named OnEnableSound";
    // The clip loops, so without this stop the second check would pass even if showing the panel
    // did nothing.
    chime.stop();
    t.object("panel").setActive(false);
    t.object("panel").setActive(true);
    EXPECT_TRUE(chime.isPlaying());

    // The sound source is hidden before "silent" is shown for the first time, so its search by
    // name finds nothing and the missing reference is logged.
    t.object("chime").setActive(false);
    t.object("silent").setActive(true);
    EXPECT_TRUE(logged(log::Level::Error, "SoundOnEnable on 'Silent': onEnableSound is not set"));
}

} // namespace
} // namespace hari::test
