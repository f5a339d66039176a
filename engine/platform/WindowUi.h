#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>

struct ImDrawList;

namespace hari {

struct AdScreen;
struct DrawnItem;
class Window;
class World;

/// Draws the screen's interface with Dear ImGui over the 3D scene: what the world's drawn list
/// holds for this frame (canvas widgets, onGui's labels and boxes, the advertisement on top),
/// in its order. The advertisement on screen takes the input while it shows.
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
    void drawItem(ImDrawList& list, const DrawnItem& item);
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
