#pragma once

#include "engine/core/Math.h"
#include "engine/core/ScreenRect.h"
#include "engine/ui/GuiItem.h"
#include "engine/ui/GuiStyle.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/StringTable.h"

#include <string>
#include <vector>

namespace hari {

/// The immediate-mode interface components draw into from onGui. Every frame starts empty;
/// what the frame drew stays readable until the next one begins, so tests and the state dump
/// see it headless and the window draws it.
class Gui {
public:
    /// Screen size in pixels; the window keeps it current, headless runs keep the default.
    int screenWidth = 1280;
    /// See screenWidth.
    int screenHeight = 720;
    /// The edges of the screen the device may cover; the canvases lay their widgets out in
    /// what is left.
    SafeArea safeArea;
    /// The languages the interface can show, and the one it shows: what is drawn is read
    /// through it, so the words each frame shows are the chosen language's.
    StringTable strings;

    /// The rectangle the canvases lay their widgets out in: the screen inside the safe area.
    ScreenRect safeRect() const { return safeArea.inside(screenWidth, screenHeight); }

    /// Forgets what the last frame drew.
    void beginFrame();

    /// Text inside a rectangle, placed by the style's alignment.
    void label(const ScreenRect& rect, std::string text, const GuiStyle& style = {});
    /// Text whose upper-left corner is at `position`.
    void label(math::Vec2 position, std::string text, const GuiStyle& style = {});
    /// A filled rectangle with optional text in it.
    void box(const ScreenRect& rect, std::string text = {}, const GuiStyle& style = {});

    /// What this frame has drawn so far, in drawing order.
    const std::vector<GuiItem>& items() const { return drawn; }

private:
    std::vector<GuiItem> drawn;
};

} // namespace hari
