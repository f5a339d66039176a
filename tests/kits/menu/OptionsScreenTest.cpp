/*
 * Works the options screen the way a player does, by taps, clicks and scripted keys, from the main
 * menu, the chapter menu and the pause menu. A choice is followed through up to three places that
 * have to agree: the words or slider the last frame drew, the value in the preference store, and
 * the live quality, display or language setting. The fixture's tests begin with openOptions(); the
 * route tests build their own worlds, because there the way to the screen is what is checked.
 */
#include "kits/menu/OptionsScreen.h"

#include "support/SceneFolderWorld.h"

#include "engine/ui/Button.h"
#include "kits/menu/StoredOptions.h"

#include <functional>

namespace hari::test {
namespace {

// The bundled main menu with the options screen opened the way a player opens it: taps on
// Options, then on the Settings tab.
class OptionsMenu : public ::testing::Test {
protected:
    // The menu needs some frames before its buttons are drawn and can be tapped.
    OptionsMenu() : w(bundledScenes(), "MainMenu") { w.run(0.5f); }

    /// Taps the centre of the button drawn from object `id`, and lets the tap land.
    void tap(const std::string& id) { w.tapButton(id); }
    /// The words the last frame drew on the button of `id`.
    std::string drawnText(const std::string& id) {
        // A missing button gives a text that matches no caption, so the check fails with a
        // readable message instead of a null dereference.
        const DrawnItem* button = w.drawnButton(id);
        return button ? button->text : "(not drawn)";
    }
    float drawnFill(const std::string& id) {
        // A fill runs from 0 to 1, so -1 can only mean that the slider was not drawn.
        const DrawnItem* slider = w.world.drawn.find(id);
        return slider ? slider->fill : -1.0f;
    }
    void openOptions() {
        // The order matters: the Settings tab can be tapped only once Options has opened, and the
        // half second gives it time to appear.
        tap("optionsButton");
        w.run(0.5f);
        tap("settingsTab");
    }
    PreferenceStore& prefs() { return w.world.prefs(); }

    SceneFolderWorld w;
};

TEST_F(OptionsMenu, EachSwitchIsShownAndTurnsItsFeatureOffAtOnceOverTheChosenPreset) {
    openOptions();
    ASSERT_TRUE(w.world.drawn.find("optionsScreen.panel"));
    // The high preset has every feature in the table, which the check before each tap relies on; a
    // lower one might lack some to begin with.
    tap("optionsScreen.highButton");
    ASSERT_EQ(w.world.quality.level(), 4);
    // Kept by reference, because the lambdas below read it again after each tap. A copy would go
    // on showing the preset as it was before the first switch.
    const QualityPreset& preset = w.world.quality.preset();
    struct Case {
        std::string button, key, shownOff;
        // Asks the live setting, so a switch that only changed its caption or its stored value
        // would be caught.
        std::function<bool()> featureOff;
    };
    const std::vector<Case> cases{
        {"shadows", "toggleShadows", "Shadows: Off", [&] { return !preset.shadows() && preset.spotShadows == 0; }},
        {"antiAlias", "toggleAntiAlias", "Anti-aliasing: Off", [&] { return preset.antiAliasing == 0; }},
        {"anisoFilt", "toggleAnisoFilt", "Anisotropic filtering: Off", [&] { return preset.anisotropy == 1; }},
        {"textureQuality", "toggleTextureQuality", "Texture quality: Off",
         [&] { return preset.textureFilter == TextureFilter::Bilinear; }},
        {"vsync", "toggleVsync", "Vsync: Off", [&] { return w.world.display.vsync == false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string id = "optionsScreen." + c.button;
        // The caption for "on" is made from the one for "off" by cutting the last three letters:
        // "Vsync: Off" becomes "Vsync: " and then "Vsync: On".
        EXPECT_EQ(drawnText(id), c.shownOff.substr(0, c.shownOff.size() - 3) + "On") << "a fresh install has it on";
        EXPECT_FALSE(c.featureOff()) << "the high preset has it";
        tap(id);
        EXPECT_EQ(drawnText(id), c.shownOff);
        // With a default of 1, a key that was never written reads as on; 0 proves that the tap
        // stored it.
        EXPECT_EQ(prefs().getInt(c.key, 1), 0);
        EXPECT_TRUE(c.featureOff());
    }
    // The loop left every switch off, so this tap turns shadows on again.
    tap("optionsScreen.shadows");
    EXPECT_EQ(drawnText("optionsScreen.shadows"), "Shadows: On");
    EXPECT_EQ(preset.shadowMapSize, 2048) << "back on, the preset's own map returns";
    EXPECT_EQ(drawnText("optionsScreen.fullscreen"), "Fullscreen: Off") << "the window opened in a window";
    tap("optionsScreen.fullscreen");
    EXPECT_EQ(w.world.display.fullscreen, true);
    EXPECT_EQ(prefs().getInt("toggleFullscreen"), 1);
}

TEST_F(OptionsMenu, PictureAndVolumeStepWithinTheirRangesAndTheQualityMarkFollowsTheChoice) {
    openOptions();
    EXPECT_TRUE(w.world.drawn.find("optionsScreen.mediumChosen")) << "nothing stored reads as medium";
    EXPECT_FALSE(w.world.drawn.find("optionsScreen.lowChosen"));
    tap("optionsScreen.lowButton");
    EXPECT_TRUE(w.world.drawn.find("optionsScreen.lowChosen"));
    EXPECT_FALSE(w.world.drawn.find("optionsScreen.mediumChosen"));
    // The stored number is the level itself: 1 for low here, as high gave level 4 in the test
    // above.
    EXPECT_EQ(prefs().getInt("QualityLevel"), 1);

    // The fill is the value's place in its range: (1.0 - 0.5) / (1.5 - 0.5) = 0.5.
    EXPECT_FLOAT_EQ(drawnFill("optionsScreen.brightnessSlider"), 0.5f) << "1.0 in 0.5 to 1.5";
    // At 0.1 a step, the step contrast shows below, five taps go from 1.0 to 1.5 and two more push
    // against the limit.
    for (int i = 0; i < 7; ++i)
        tap("optionsScreen.brightnessRaise");
    EXPECT_FLOAT_EQ(prefs().getFloat("brightnessValue"), 1.5f) << "held at the top";
    EXPECT_FLOAT_EQ(drawnFill("optionsScreen.brightnessSlider"), 1.0f);
    EXPECT_FLOAT_EQ(w.world.quality.preset().brightness, 1.5f) << "the renderer gets it at once";
    tap("optionsScreen.contrastLower");
    EXPECT_FLOAT_EQ(w.world.quality.preset().contrast, 0.9f);

    EXPECT_FLOAT_EQ(drawnFill("optionsScreen.musicSlider"), 1.0f) << "volumes start full";
    // Ten steps of 0.1 reach silence and two more try to go below it. The default of 1.0 in the
    // next check makes a value that was never stored fail.
    for (int i = 0; i < 12; ++i)
        tap("optionsScreen.soundLower");
    EXPECT_FLOAT_EQ(prefs().getFloat("soundValue", 1.0f), 0.0f) << "held at silence";
    tap("optionsScreen.musicLower");
    EXPECT_FLOAT_EQ(prefs().getFloat("musicValue"), 0.9f);
    EXPECT_FLOAT_EQ(drawnFill("optionsScreen.musicSlider"), 0.9f);
}

TEST_F(OptionsMenu, WindowSizeAndFrameRateAreChosenInTurn) {
    openOptions();
    const DrawnItem* size = w.world.drawn.find("optionsScreen.resolutionValue");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->text, "1280 x 720");
    tap("optionsScreen.nextResolution");
    // Looked up anew, since the tap has drawn new frames and `size` points into the list of an
    // earlier one.
    EXPECT_EQ(w.world.drawn.find("optionsScreen.resolutionValue")->text, "1600 x 900");
    EXPECT_EQ(prefs().getInt("currentScreenResolutionCount"), 1);
    EXPECT_EQ(w.world.display.size, (ScreenSize{1600, 900}));
    // The first tap goes back to 1280 x 720, the start of the list; the second goes past it and
    // comes out at the last size.
    tap("optionsScreen.previousResolution");
    tap("optionsScreen.previousResolution");
    EXPECT_EQ(w.world.drawn.find("optionsScreen.resolutionValue")->text, "1920 x 1080") << "wraps round";

    EXPECT_EQ(drawnText("optionsScreen.frameRate"), "60 frames a second");
    tap("optionsScreen.frameRate");
    EXPECT_EQ(drawnText("optionsScreen.frameRate"), "30 frames a second");
    EXPECT_EQ(prefs().getInt("targetFrameRate"), 30);
    tap("optionsScreen.frameRate");
    EXPECT_EQ(prefs().getInt("targetFrameRate"), 60);
}

TEST_F(OptionsMenu, ClearingTheSavedGameAsksFirstAndThenEmptiesTheStore) {
    // Two progress keys stand for a saved game; the brightness step below adds a stored setting,
    // so both kinds can be followed through the clearing.
    prefs().setString("sceneName", "School");
    prefs().setInt("Day", 4);
    openOptions();
    tap("optionsScreen.brightnessRaise");
    tap("optionsScreen.clearSave");
    ASSERT_TRUE(w.world.drawn.find("optionsScreen.clearQuestion"));
    // Refusing has to come first, while there is still something to keep. The question closes
    // either way.
    tap("optionsScreen.clearNo");
    EXPECT_FALSE(w.world.drawn.find("optionsScreen.clearQuestion"));
    EXPECT_EQ(prefs().getInt("Day"), 4) << "keeping it keeps it";
    tap("optionsScreen.clearSave");
    tap("optionsScreen.clearYes");
    EXPECT_FALSE(w.world.drawn.find("optionsScreen.clearQuestion"));
    EXPECT_FALSE(prefs().hasKey("sceneName"));
    EXPECT_FALSE(prefs().hasKey("Day"));
    // Raised from 1.0 before the clearing, brightness is at its default again in the live preset,
    // not just gone from the store.
    EXPECT_FLOAT_EQ(w.world.quality.preset().brightness, 1.0f) << "settings go too, and apply at once";
    EXPECT_FLOAT_EQ(drawnFill("optionsScreen.brightnessSlider"), 0.5f);
    tap("optionsScreen.back");
    EXPECT_FALSE(w.world.drawn.find("optionsScreen.panel"));
}

TEST_F(OptionsMenu, TheLanguageButtonGoesRoundTheLanguagesAndTheScreenShowsEachAtOnce) {
    openOptions();
    struct Case {
        const char* language;
        const char* label;
        const char* back;
    };
    // The cases follow the button's own order, starting from a store with no language: each tap
    // moves one on, so they can't be reordered. The captions are translated too, which shows that
    // the screen is redrawn in the new language without being reopened.
    for (const Case& c :
         {Case{"English", "Language: English", "Back"}, Case{"Bahasa Indonesia", "Bahasa: Bahasa Indonesia", "Kembali"},
          Case{"As written", "Language: As written", "Back"}}) {
        SCOPED_TRACE(c.language);
        tap("optionsScreen.language");
        EXPECT_EQ(prefs().getString("language"), c.language);
        EXPECT_EQ(drawnText("optionsScreen.language"), c.label);
        EXPECT_EQ(drawnText("optionsScreen.back"), c.back);
    }
    prefs().setString("language", "Klingon");
    // The line above writes to the store past the screen, so the stored options have to be applied
    // by hand for the world to take up the change.
    kits::applyStoredOptions(w.world);
    w.run(0.1f);
    EXPECT_EQ(w.world.gui.strings.chosen(), "As written")
        << "a language no longer offered reads as the lines as written";
    tap("optionsScreen.language");
    EXPECT_EQ(prefs().getString("language"), "English") << "and the button goes on from there";
}

TEST_F(OptionsMenu, TheKeyboardAndThePadReachTheScreenAndItsButtons) {
    openOptions();
    // Gives "none" when nothing has the focus, so the checks and the loop below can compare names
    // without a null test.
    const auto focused = [&] {
        const Button* b = w.world.navigator.focused();
        return b ? b->gameObject().id : std::string("none");
    };
    EXPECT_TRUE(focused().starts_with("optionsScreen.")) << "the screen in front takes the focus, not " << focused();
    const auto press = [&](const char* name) {
        // The press and its release are 0.05 s apart and the script runs on to 0.2 s, so one call
        // is one finished key stroke before the next check.
        w.play(nlohmann::json::array(
                   {{{"t", 0.0}, {"press", name}, {"key", true}}, {{"t", 0.05}, {"release", name}, {"key", true}}}),
               0.2f);
    };
    // The limit of 30 ends the loop if the arrows never get there; the ASSERT below then reports
    // where the focus stopped.
    for (int i = 0; i < 30 && focused() != "optionsScreen.shadows"; ++i)
        press("down");
    ASSERT_EQ(focused(), "optionsScreen.shadows") << "the arrows reach every button";
    EXPECT_TRUE(w.drawnButton("optionsScreen.shadows")->selected);
    // The two presses undo each other: the pad turns shadows off and Return turns them on. A press
    // that counted twice would leave the caption as it was and fail.
    press("joystick button 0");
    EXPECT_EQ(drawnText("optionsScreen.shadows"), "Shadows: Off") << "the pad's confirm presses it";
    press("return");
    EXPECT_EQ(drawnText("optionsScreen.shadows"), "Shadows: On") << "so does Return";
}

TEST(OptionsScreenRoutes, TheChapterMenuAndThePauseMenuOpenTheSameScreen) {
    {
        // The block ends this world before the one for the pause menu is built.
        SceneFolderWorld w(bundledScenes(), "Menu");
        w.run(0.5f);
        w.click("tab1");
        w.run(0.2f);
        const DrawnItem* more = w.drawnButton("allOptions");
        ASSERT_NE(more, nullptr);
        EXPECT_EQ(more->text, "More options");
        w.click("allOptions");
        w.run(0.2f);
        EXPECT_TRUE(w.world.drawn.find("optionsScreen.panel"));
    }
    SceneFolderWorld w(bundledScenes(), "School");
    w.run(1.0f);
    const auto key = [&](const char* name) {
        w.play(nlohmann::json::array(
                   {{{"t", 0.0}, {"press", name}, {"key", true}}, {{"t", 0.05}, {"release", name}, {"key", true}}}),
               0.2f);
    };
    // Escape pauses the game and one step down moves the focus to Options, which Return then
    // opens.
    key("escape");
    key("down");
    ASSERT_EQ(w.world.navigator.focused()->gameObject().id, "gameController.optionsButton");
    key("return");
    ASSERT_TRUE(w.world.drawn.find("gameController.optionsScreen.panel")) << "Options opens the screen";
    // Each escape closes one layer: this one the options, the next one the pause menu, and only
    // then does time run at full speed again.
    key("escape");
    EXPECT_FALSE(w.world.drawn.find("gameController.optionsScreen.panel"));
    EXPECT_TRUE(w.object("gameController.pauseMenu").activeInHierarchy()) << "escape steps back to the pause menu";
    // Checks for nearly stopped rather than exactly 0, so a tiny time scale passes as paused.
    EXPECT_LT(w.world.time.timeScale, 0.01f);
    key("escape");
    EXPECT_EQ(w.world.time.timeScale, 1.0f);
}

TEST(OptionsScreenRoutes, TheHudIsHiddenOrMadeMinimalFromThePauseMenusOptions) {
    SceneFolderWorld w(bundledScenes(), "School");
    w.run(1.0f);
    const auto key = [&](const char* name) {
        w.play(nlohmann::json::array(
                   {{{"t", 0.0}, {"press", name}, {"key", true}}, {{"t", 0.05}, {"release", name}, {"key", true}}}),
               0.2f);
    };
    const auto tap = [&](const std::string& id) { w.tapButton(id); };
    // Works only from the running game: with the pause menu already open, escape would close it.
    // That is why the test leaves with two escapes before it calls this again.
    const auto openOptions = [&] {
        key("escape");
        key("down");
        key("return");
    };
    // Shows that the level is drawn to begin with, without which its absence later would prove
    // nothing.
    ASSERT_TRUE(w.world.drawn.find("gameController.levelValue"));
    openOptions();
    EXPECT_EQ(w.drawnButton("gameController.optionsScreen.hud")->text, "HUD: Shown");
    tap("gameController.optionsScreen.hud");
    EXPECT_EQ(w.drawnButton("gameController.optionsScreen.hud")->text, "HUD: Hidden");
    EXPECT_EQ(w.world.prefs().getInt("toggleHud", 1), 0);
    key("escape");
    key("escape");
    EXPECT_FALSE(w.world.drawn.find("gameController.levelValue"));
    EXPECT_FALSE(w.world.drawn.find("gameController.expBar"));

    openOptions();
    // The HUD has to be shown again before the layout is changed, as a hidden one would lack the
    // level value in any layout.
    tap("gameController.optionsScreen.hud");
    tap("gameController.optionsScreen.hudLayout");
    EXPECT_EQ(w.drawnButton("gameController.optionsScreen.hudLayout")->text, "HUD: Minimal");
    EXPECT_EQ(w.world.prefs().getString("HUD_name"), "Minimal");
    key("escape");
    key("escape");
    // Minimal differs from hidden: the interface and its message line stay active and just the
    // details are gone.
    EXPECT_TRUE(w.object("gameController.interface").activeInHierarchy()) << "shown again";
    EXPECT_FALSE(w.world.drawn.find("gameController.levelValue")) << "without the details";
    EXPECT_TRUE(w.object("gameController.messageLine").activeInHierarchy());
}

} // namespace
} // namespace hari::test
