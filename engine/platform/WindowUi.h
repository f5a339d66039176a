#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>

struct ImDrawList;

namespace hari {

struct AdScreen;
class Widget;
class Window;
class World;
struct GuiItem;

/// Draws the screen's interface with Dear ImGui over the 3D scene: every canvas widget (text,
/// images with their sprites and fill, sliders, buttons, the on-screen touch controls) in
/// drawing order, then the labels and boxes that onGui recorded this frame, and above them all
/// the advertisement on screen, which takes the input while it shows.
class WindowUi {
public:
    /// Needs `window`'s context current; both must outlive it.
    WindowUi(Window& window, World& world);
    ~WindowUi();
    WindowUi(const WindowUi&) = delete;
    WindowUi& operator=(const WindowUi&) = delete;

    /// Lets ImGui see an event; true when ImGui keeps it for its own controls, or when an
    /// advertisement on screen takes it.
    bool handle(const SDL_Event& event);
    /// Draws the interface of the world as it is now into the window's framebuffer.
    void draw();

private:
    void drawWidget(ImDrawList& list, Widget& widget);
    void drawItem(ImDrawList& list, const GuiItem& item);
    void drawAd(ImDrawList& list, const AdScreen& ad);
    /// Presses the advertisement's button when the event hits it; true for every event the
    /// game must not see while the advertisement shows.
    bool handleAd(const SDL_Event& event, const AdScreen& ad);
    /// The GL texture of a sprite's picture file, 0 for a plain-colour sprite or a file that
    /// cannot be read (logged once).
    std::uint32_t texture(const std::string& sprite);

    Window& window;
    World& world;
    std::map<std::string, std::uint32_t, std::less<>> textures;
};

} // namespace hari
