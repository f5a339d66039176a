/*
 * Reads the player's options from the preference store and lays them on the picture quality, the
 * display and the text table. Nothing here writes to the store: a missing or unusable value is
 * replaced only in what is returned or applied. applyStoredOptions does the laying and leans on
 * the other functions for defaults and limits.
 */
#include "kits/menu/StoredOptions.h"

#include "engine/World.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace hari::kits {

namespace {

// The keys that isOptionSwitch accepts. The HUD key is not among them, although hudShown reads it
// as on or off too.
constexpr std::array<std::string_view, 6> switches{optionKeys::fullscreen,     optionKeys::anisotropicFiltering,
                                                   optionKeys::vsync,          optionKeys::shadows,
                                                   optionKeys::textureQuality, optionKeys::antiAliasing};

/// The picture settings stay within what still shows a picture: a stored 0 (another tool's,
/// or an old build's) would draw the screen black.
float pictureValue(const PreferenceStore& prefs, const char* key) {
    const float stored = prefs.getFloat(key, 1.0f);
    // A stored 0 becomes 0.5 and a stored 2 becomes 1.5; the store keeps its own value, so the
    // warning returns each time the options are applied.
    const float kept = std::clamp(stored, 0.5f, 1.5f);
    if (kept != stored)
        log::warning("Options: \"{}\" holds {}, outside 0.5 to 1.5; using {}", key, stored, kept);
    return kept;
}

} // namespace

bool isOptionSwitch(const std::string& key) {
    return std::find(switches.begin(), switches.end(), key) != switches.end();
}

bool optionSwitchOn(World& world, const std::string& key) {
    const PreferenceStore& prefs = world.prefs();
    // Before the player has chosen, fullscreen follows the display's own setting, where the other
    // switches count as on.
    if (key == optionKeys::fullscreen && !prefs.hasKey(key))
        return world.display.fullscreen.value_or(false);
    return prefs.getInt(key, 1) != 0;
}

bool hudShown(World& world) {
    const PreferenceStore& prefs = world.prefs();
    return !prefs.hasKey(optionKeys::hud) || prefs.getInt(optionKeys::hud) != 0;
}

std::string hudLayout(World& world) {
    const std::string stored = world.prefs().getString(optionKeys::hudName);
    // A missing or unknown name gives the classic layout.
    return stored == minimalHud ? minimalHud : classicHud;
}

int chosenResolution(World& world) {
    const std::vector<ScreenSize>& sizes = world.display.sizes;
    const int last = static_cast<int>(sizes.size()) - 1;
    // With three sizes, a stored 7 gives 2 and a stored -1 gives 0. An empty list makes "last" -1,
    // which is raised to 0 because std::clamp needs its bounds in order; a caller must therefore
    // check that the list has sizes before using the index.
    if (world.prefs().hasKey(optionKeys::resolution))
        return std::clamp(world.prefs().getInt(optionKeys::resolution), 0, std::max(last, 0));
    // Never chosen: the size the window opens at when the display has it, else the smallest.
    const auto opened = std::find(sizes.begin(), sizes.end(), ScreenSize{1280, 720});
    return opened == sizes.end() ? 0 : static_cast<int>(opened - sizes.begin());
}

void applyStoredOptions(World& world) {
    const PreferenceStore& prefs = world.prefs();
    QualityOverrides laid;
    laid.shadows = optionSwitchOn(world, optionKeys::shadows);
    laid.antiAliasing = optionSwitchOn(world, optionKeys::antiAliasing);
    laid.anisotropicFiltering = optionSwitchOn(world, optionKeys::anisotropicFiltering);
    laid.textureQuality = optionSwitchOn(world, optionKeys::textureQuality);
    laid.brightness = pictureValue(prefs, optionKeys::brightness);
    laid.contrast = pictureValue(prefs, optionKeys::contrast);
    world.quality.setOverrides(laid);

    DisplaySettings& display = world.display;
    // The display is changed only for keys that exist, so an option never chosen leaves the
    // setting it already has.
    if (prefs.hasKey(optionKeys::fullscreen))
        display.fullscreen = prefs.getInt(optionKeys::fullscreen, 1) != 0;
    if (prefs.hasKey(optionKeys::vsync))
        display.vsync = prefs.getInt(optionKeys::vsync, 1) != 0;
    // The empty check guards the indexing below, as chosenResolution returns 0 even for an empty
    // list.
    if (prefs.hasKey(optionKeys::resolution) && !display.sizes.empty())
        display.size = display.sizes[static_cast<std::size_t>(chosenResolution(world))];

    const std::string language = chosenLanguage(world);
    // A refused language only logs a warning; the options laid above stay in force.
    if (!world.gui.strings.choose(language))
        log::warning("Stored \"{}\" is '{}', which the game does not offer: the lines show as written",
                     optionKeys::language, language);
}

std::string chosenLanguage(World& world) {
    return world.prefs().getString(optionKeys::language, std::string(StringTable::asWritten));
}

} // namespace hari::kits
