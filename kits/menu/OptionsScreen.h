#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace hari {
class World;
}

namespace hari::kits {

/// The menu kit's options screen: picture and volume settings stepped by buttons and shown
/// on sliders, the six graphics switches, the window's size and the frame rate. Every change
/// is stored and applied at once, so the screen behind shows it.
class OptionsScreen final : public Component {
public:
    /// The screen itself, hidden until opened.
    Ref<GameObject> panel;
    /// The question asked before the saved game is cleared, hidden until asked.
    Ref<GameObject> clearConfirm;
    /// Sliders showing "contrastValue", "brightnessValue", "musicValue" and "soundValue".
    Ref<Slider> contrastSlider;
    Ref<Slider> brightnessSlider;
    Ref<Slider> musicSlider;
    Ref<Slider> soundSlider;
    /// Texts showing each switch as "<name>: On" or "<name>: Off".
    Ref<Text> fullscreenText;
    Ref<Text> anisoFiltText;
    Ref<Text> vsyncText;
    Ref<Text> shadowsText;
    Ref<Text> textureQualityText;
    Ref<Text> antiAliasText;
    /// Texts showing the chosen window size and frame rate.
    Ref<Text> resolutionText;
    Ref<Text> frameRateText;
    /// Texts showing whether the head-up display shows, and its layout.
    Ref<Text> hudText;
    Ref<Text> hudNameText;
    /// Text showing the chosen language.
    Ref<Text> languageText;
    /// How far one press moves a picture or volume setting.
    float step = 0.1f;

    /// Starts closed.
    void onStart() override;
    /// The first options screen of the world that is open, or null.
    static OptionsScreen* openOne(World& world);
    /// The first options screen of the world, or null.
    static OptionsScreen* find(World& world);

    /// Shows the screen with the stored settings.
    void Open();
    /// Hides the screen.
    void Close();
    /// True while the screen is shown.
    bool isOpen() const;
    /// Asks whether to clear the saved game.
    void AskClear();
    /// Keeps the saved game and hides the question.
    void KeepSavedGame();
    /// Empties the whole store, settings included, as a new install has it, and makes that
    /// durable at once; the screen then shows the defaults.
    void ClearSavedGame();
    /// Fills the sliders and texts from the store.
    void Refresh();
    /// Moves the picture or volume setting `key` one step up, or down.
    void Raise(const std::string& key);
    void Lower(const std::string& key);
    /// Turns the graphics switch `key` on or off.
    void Toggle(const std::string& key);
    /// Chooses the next larger, or smaller, window size, wrapping round.
    void NextResolution();
    void PreviousResolution();
    /// Chooses 30 or 60 frames a second; other rates are refused.
    void SetFrameRate(int rate);
    /// Switches between 30 and 60 frames a second.
    void ToggleFrameRate();
    /// Shows or hides the head-up display.
    void ToggleHud();
    /// Switches the head-up display between its classic and minimal layouts.
    void NextHud();
    /// Chooses the next language the game offers, wrapping round; every text shows it at once.
    void NextLanguage();

    static void describe(TypeBuilder<OptionsScreen>& t) {
        t.field("panel", &OptionsScreen::panel)
            .field("clearConfirm", &OptionsScreen::clearConfirm)
            .field("contrastSlider", &OptionsScreen::contrastSlider)
            .field("brightnessSlider", &OptionsScreen::brightnessSlider)
            .field("musicSlider", &OptionsScreen::musicSlider)
            .field("soundSlider", &OptionsScreen::soundSlider)
            .field("fullscreenText", &OptionsScreen::fullscreenText)
            .field("anisoFiltText", &OptionsScreen::anisoFiltText)
            .field("vsyncText", &OptionsScreen::vsyncText)
            .field("shadowsText", &OptionsScreen::shadowsText)
            .field("textureQualityText", &OptionsScreen::textureQualityText)
            .field("antiAliasText", &OptionsScreen::antiAliasText)
            .field("resolutionText", &OptionsScreen::resolutionText)
            .field("frameRateText", &OptionsScreen::frameRateText)
            .field("hudText", &OptionsScreen::hudText)
            .field("hudNameText", &OptionsScreen::hudNameText)
            .field("languageText", &OptionsScreen::languageText)
            .field("step", &OptionsScreen::step)
            .operation("Open", &OptionsScreen::Open)
            .operation("Close", &OptionsScreen::Close)
            .operation("AskClear", &OptionsScreen::AskClear)
            .operation("KeepSavedGame", &OptionsScreen::KeepSavedGame)
            .operation("ClearSavedGame", &OptionsScreen::ClearSavedGame)
            .operation("Refresh", &OptionsScreen::Refresh)
            .operation("Raise", &OptionsScreen::Raise)
            .operation("Lower", &OptionsScreen::Lower)
            .operation("Toggle", &OptionsScreen::Toggle)
            .operation("NextResolution", &OptionsScreen::NextResolution)
            .operation("PreviousResolution", &OptionsScreen::PreviousResolution)
            .operation("SetFrameRate", &OptionsScreen::SetFrameRate)
            .operation("ToggleFrameRate", &OptionsScreen::ToggleFrameRate)
            .operation("ToggleHud", &OptionsScreen::ToggleHud)
            .operation("NextHud", &OptionsScreen::NextHud)
            .operation("NextLanguage", &OptionsScreen::NextLanguage);
    }

private:
    void move(const std::string& key, float by);
    void chooseResolution(int by);
    void changed();
};

} // namespace hari::kits
