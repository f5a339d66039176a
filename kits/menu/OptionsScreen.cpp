/*
 * Turns button presses into stored preferences and redraws the screen from them. An accepted
 * change goes to the world's preference store and ends in changed(), which applies the options and
 * then calls Refresh(). Nothing here reads a slider or text back, so they are display only and the
 * next Refresh() overwrites them. A key or rate that is not offered is logged and leaves the store
 * as it was.
 */
#include "kits/menu/OptionsScreen.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "kits/menu/StoredOptions.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace hari::kits {

namespace {

// Both ends are inclusive: move() clamps a stored value to them and showSetting() makes them the
// slider's limits.
struct Range {
    float low, high;
};

/// The range of a stepped setting; none for a key that is not one.
std::optional<Range> rangeOf(const std::string& key) {
    if (key == optionKeys::contrast || key == optionKeys::brightness)
        return Range{0.5f, 1.5f};
    if (key == optionKeys::music || key == optionKeys::sound)
        return Range{0.0f, 1.0f};
    // move() turns this into a logged error; showSetting() does not test for it, so it may only be
    // given the four keys above.
    return std::nullopt;
}

const char* switchName(const std::string& key) {
    using namespace optionKeys;
    if (key == fullscreen)
        return "Fullscreen";
    if (key == anisotropicFiltering)
        return "Anisotropic filtering";
    if (key == vsync)
        return "Vsync";
    if (key == shadows)
        return "Shadows";
    if (key == textureQuality)
        return "Texture quality";
    // Every other key ends here, so a new switch needs a line of its own above or it shows under
    // this name.
    return "Anti-aliasing";
}

void showSetting(World& world, Slider* slider, const char* key) {
    if (!slider)
        return;
    const Range range = *rangeOf(key);
    slider->setMinValue(range.low);
    slider->setMaxValue(range.high);
    // The 1.0 for a key not yet stored matches the one in move(), so the first press steps from
    // the value shown.
    slider->setValue(world.prefs().getFloat(key, 1.0f));
}

void showSwitch(World& world, Text* text, const char* key) {
    if (text)
        text->text = std::string(switchName(key)) + (optionSwitchOn(world, key) ? ": On" : ": Off");
}

} // namespace

void OptionsScreen::onStart() {
    if (!panel)
        log::error("OptionsScreen on '{}': panel is not set", gameObject().name);
    Close();
}

OptionsScreen* OptionsScreen::find(World& world) {
    const auto screens = world.findObjectsOfType<OptionsScreen>();
    return screens.empty() ? nullptr : screens.front();
}

OptionsScreen* OptionsScreen::openOne(World& world) {
    for (OptionsScreen* screen : world.findObjectsOfType<OptionsScreen>())
        if (screen->isOpen())
            return screen;
    return nullptr;
}

void OptionsScreen::Open() {
    if (!panel)
        return;
    KeepSavedGame();
    // The store may have changed while the panel was hidden, so the sliders and texts are filled
    // before it appears.
    Refresh();
    panel->setActive(true);
}

void OptionsScreen::Close() {
    KeepSavedGame();
    if (panel)
        panel->setActive(false);
}

// A panel that is active itself but sits under a hidden parent counts as closed.
bool OptionsScreen::isOpen() const { return panel && panel->activeInHierarchy(); }

void OptionsScreen::AskClear() {
    if (clearConfirm)
        clearConfirm->setActive(true);
}

void OptionsScreen::KeepSavedGame() {
    if (clearConfirm)
        clearConfirm->setActive(false);
}

void OptionsScreen::ClearSavedGame() {
    PreferenceStore& prefs = world().prefs();
    prefs.deleteAll();
    prefs.save();
    log::info("Save data cleared.");
    // Called only to hide the question; the store has already been emptied by now.
    KeepSavedGame();
    changed();
}

void OptionsScreen::Refresh() {
    World& w = world();
    showSetting(w, contrastSlider.get(), optionKeys::contrast);
    showSetting(w, brightnessSlider.get(), optionKeys::brightness);
    showSetting(w, musicSlider.get(), optionKeys::music);
    showSetting(w, soundSlider.get(), optionKeys::sound);
    showSwitch(w, fullscreenText.get(), optionKeys::fullscreen);
    showSwitch(w, anisoFiltText.get(), optionKeys::anisotropicFiltering);
    showSwitch(w, vsyncText.get(), optionKeys::vsync);
    showSwitch(w, shadowsText.get(), optionKeys::shadows);
    showSwitch(w, textureQualityText.get(), optionKeys::textureQuality);
    showSwitch(w, antiAliasText.get(), optionKeys::antiAliasing);
    if (Text* text = resolutionText.get()) {
        const std::vector<ScreenSize>& sizes = w.display.sizes;
        const ScreenSize size = sizes.empty() ? ScreenSize{} : sizes[static_cast<std::size_t>(chosenResolution(w))];
        text->text = std::to_string(size.width) + " x " + std::to_string(size.height);
    }
    if (Text* text = frameRateText.get())
        text->text = std::to_string(w.prefs().getInt(optionKeys::frameRate, defaultFrameRate)) + " frames a second";
    if (Text* text = hudText.get())
        text->text = hudShown(w) ? "HUD: Shown" : "HUD: Hidden";
    if (Text* text = hudNameText.get())
        text->text = "HUD: " + hudLayout(w);
    if (Text* text = languageText.get())
        text->text = "Language: " + w.gui.strings.chosen();
}

void OptionsScreen::NextLanguage() {
    const std::vector<std::string> offered = world().gui.strings.languages();
    const auto at = std::find(offered.begin(), offered.end(), world().gui.strings.chosen());
    // A chosen language missing from the list, or last in it, leads to the first. The end is
    // tested before at + 1, because stepping past the end is undefined.
    const auto next = at == offered.end() || at + 1 == offered.end() ? offered.begin() : at + 1;
    world().prefs().setString(optionKeys::language, *next);
    changed();
}

void OptionsScreen::ToggleHud() {
    world().prefs().setInt(optionKeys::hud, hudShown(world()) ? 0 : 1);
    changed();
}

void OptionsScreen::NextHud() {
    world().prefs().setString(optionKeys::hudName, hudLayout(world()) == classicHud ? minimalHud : classicHud);
    changed();
}

void OptionsScreen::Raise(const std::string& key) { move(key, step); }

void OptionsScreen::Lower(const std::string& key) { move(key, -step); }

void OptionsScreen::move(const std::string& key, float by) {
    const std::optional<Range> range = rangeOf(key);
    if (!range) {
        log::error("OptionsScreen on '{}': \"{}\" is not a picture or volume setting", gameObject().name, key);
        return;
    }
    PreferenceStore& prefs = world().prefs();
    // Whole steps, so ten presses up and ten down come back to where they began.
    const float moved = std::round((prefs.getFloat(key, 1.0f) + by) * 100.0f) / 100.0f;
    // Clamped after rounding: brightness at 1.5 raised by 0.1 comes to 1.6 and is stored as 1.5. A
    // step under 0.005 would round away to nothing.
    prefs.setFloat(key, std::clamp(moved, range->low, range->high));
    changed();
}

void OptionsScreen::Toggle(const std::string& key) {
    if (!isOptionSwitch(key)) {
        log::error("OptionsScreen on '{}': \"{}\" is not a graphics switch", gameObject().name, key);
        return;
    }
    world().prefs().setInt(key, optionSwitchOn(world(), key) ? 0 : 1);
    changed();
}

void OptionsScreen::NextResolution() { chooseResolution(1); }

void OptionsScreen::PreviousResolution() { chooseResolution(-1); }

void OptionsScreen::chooseResolution(int by) {
    const int count = static_cast<int>(world().display.sizes.size());
    if (count == 0)
        return;
    // C++ gives a negative remainder for a negative number, so count is added and the remainder
    // taken again. With 4 sizes, back from 0 is -1 % 4 = -1, then 3 % 4 = 3; forward from 3 is 4 %
    // 4 = 0, then 4 % 4 = 0.
    const int chosen = ((chosenResolution(world()) + by) % count + count) % count;
    world().prefs().setInt(optionKeys::resolution, chosen);
    changed();
}

void OptionsScreen::SetFrameRate(int rate) {
    if (rate != lowFrameRate && rate != defaultFrameRate) {
        log::error("OptionsScreen on '{}': {} frames a second is not offered (30 or 60)", gameObject().name, rate);
        return;
    }
    world().prefs().setInt(optionKeys::frameRate, rate);
    changed();
}

void OptionsScreen::ToggleFrameRate() {
    const int rate = world().prefs().getInt(optionKeys::frameRate, defaultFrameRate);
    // A stored rate that is neither of the two goes to the low one, so SetFrameRate() accepts
    // whatever is passed here.
    SetFrameRate(rate == lowFrameRate ? defaultFrameRate : lowFrameRate);
}

void OptionsScreen::changed() {
    // Applied before the redraw because Refresh() takes the language from gui.strings, not from
    // the store.
    applyStoredOptions(world());
    Refresh();
}

} // namespace hari::kits
