#pragma once

#include <optional>
#include <vector>

namespace hari {

/// A window size in pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;

    bool operator==(const ScreenSize&) const = default;
};

/// How the game asks the screen to be shown. Each choice left unset keeps the window as it
/// opened; the window applies a choice when it changes, and headless runs only keep it.
struct DisplaySettings {
    std::optional<bool> fullscreen;
    std::optional<bool> vsync;
    /// The window's size while it is not fullscreen.
    std::optional<ScreenSize> size;
    /// The sizes offered, smallest first: the display's own modes once a window opens.
    std::vector<ScreenSize> sizes{{1280, 720}, {1600, 900}, {1920, 1080}};
};

} // namespace hari
