#pragma once

#include <string>

namespace hari {
class World;
}

namespace hari::kits {

/// The options screen's keys in the store. Picture and volume settings read 1.0 when absent,
/// the graphics switches 1 (each on: the chosen preset decides).
namespace optionKeys {
inline constexpr const char* contrast = "contrastValue";
inline constexpr const char* brightness = "brightnessValue";
inline constexpr const char* music = "musicValue";
inline constexpr const char* sound = "soundValue";
inline constexpr const char* fullscreen = "toggleFullscreen";
inline constexpr const char* anisotropicFiltering = "toggleAnisoFilt";
inline constexpr const char* vsync = "toggleVsync";
inline constexpr const char* shadows = "toggleShadows";
inline constexpr const char* textureQuality = "toggleTextureQuality";
inline constexpr const char* antiAliasing = "toggleAntiAlias";
inline constexpr const char* resolution = "currentScreenResolutionCount";
inline constexpr const char* frameRate = "targetFrameRate";
inline constexpr const char* hud = "toggleHud";
inline constexpr const char* hudName = "HUD_name";
inline constexpr const char* language = "language";
} // namespace optionKeys

/// Frame rates the player can choose, and the one a fresh install runs at.
inline constexpr int lowFrameRate = 30;
inline constexpr int defaultFrameRate = 60;

/// The head-up display's layouts.
inline constexpr const char* classicHud = "Classic";
inline constexpr const char* minimalHud = "Minimal";

/// True for one of the six graphics switches.
bool isOptionSwitch(const std::string& key);
/// A switch's state: its stored value (absent reads 1), except that an absent fullscreen
/// switch reports what the display was asked, so a fresh install opens as the window does.
bool optionSwitchOn(World& world, const std::string& key);
/// Whether the head-up display is shown: "toggleHud" 1, or never chosen (a fresh install
/// shows it).
bool hudShown(World& world);
/// The head-up display's layout: "HUD_name" when it names one, else the classic one.
std::string hudLayout(World& world);
/// The index among the display's sizes the resolution choice stands at.
int chosenResolution(World& world);

/// The language the player chose ("language"); "As written" when never chosen.
std::string chosenLanguage(World& world);

/// Lays the stored options over the world: the switches and picture settings over the
/// quality preset, fullscreen, vsync and the chosen size on the display, the chosen language
/// on the interface. Each display choice that was never stored leaves the window as it opened. Run at start and after
/// each change.
void applyStoredOptions(World& world);

} // namespace hari::kits
