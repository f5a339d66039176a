#pragma once

#include "engine/ads/SimulatedAdvertising.h"
#include "engine/ui/SafeArea.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hari::app {

/// A screen's width and height in pixels.
struct ScreenSize {
    int width = 1280;
    int height = 720;
};

/// What `hari run` was asked to do.
struct RunOptions {
    /// A build-list name or a path to a scene file; the start scene when unset.
    std::optional<std::string> scene;
    std::filesystem::path scenesDir;
    std::filesystem::path assetsDir;
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    double dt = 1.0 / 60.0;
    std::uint32_t seed = 1;
    std::optional<std::filesystem::path> input;
    std::optional<std::filesystem::path> dump;
    /// Writes what reached the game's input, frame by frame, as a timeline for --input.
    std::optional<std::filesystem::path> record;
    std::filesystem::path dataDir;
    /// "Key=3", "Key=s:text", "Key=f:1.5", "Key=i:3".
    std::vector<std::string> prefs;
    /// Prints what each scene shows as it loads, for the play command.
    bool demo = false;
    /// The quality preset to start with, by index; the game's own choice may replace it.
    std::optional<int> quality;
    /// Windowed: writes the last frame as a PNG here.
    std::optional<std::filesystem::path> screenshot;
    /// Windowed: writes each frame's time in milliseconds here, one per line.
    std::optional<std::filesystem::path> frameTimes;
    /// How simulated advertisements end: on screen in a window unless set, watched when
    /// headless unless set.
    std::optional<AdMode> ads;
    /// Reads the network as unreachable whatever the device has.
    bool offline = false;
    /// Windowed: asks for an OpenGL ES 3.0 context, as a phone has (also HARI_GLES=1).
    bool gles = false;
    /// Frames a second the window keeps to, 30 or 60; the stored "targetFrameRate" when unset.
    std::optional<int> fps;
    /// The screen's size in pixels: the window's, or what a headless run lays its interface
    /// out for (1280x720 when unset).
    std::optional<ScreenSize> screen;
    /// The screen's edges that a notch or rounded corners cover, in pixels.
    SafeArea safeArea;
};

struct Session;

/// Runs the game without a window for a number of frames and writes the state dump. Returns
/// the exit code: 0 after a run, 1 when the scene cannot be loaded, 2 for bad arguments or
/// files, 3 when stored values could not be written to the store by the end.
int runHeadless(const RunOptions& options);
/// Runs a session already prepared from `options` the same way.
int runHeadless(const RunOptions& options, Session& prepared);

} // namespace hari::app
