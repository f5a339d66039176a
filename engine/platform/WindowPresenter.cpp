/*
 * Puts a world's frames into a window. Construction registers it as the world's presenter and
 * offers the display's usable sizes; each present then applies changed settings, draws the views
 * and lays the interface over them.
 */
#include "engine/platform/WindowPresenter.h"

#include "engine/World.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowUi.h"
#include "engine/render/Renderer.h"

namespace hari {

WindowPresenter::WindowPresenter(Window& window, World& world, Renderer& renderer, WindowUi& ui)
    : window(window), world(world), renderer(renderer), ui(ui), views(world) {
    world.setPresenter(this);
    std::vector<ScreenSize> sizes;
    // Drivers without a real display (offscreen, some virtual ones) report modes of no size.
    for (const auto& [w, h] : window.displaySizes())
        if (w >= 640 && h >= 360)
            sizes.push_back({w, h});
    // With no usable mode the world keeps the sizes it already had.
    if (!sizes.empty())
        world.display.sizes = sizes;
    shown.sizes = world.display.sizes;
}

WindowPresenter::~WindowPresenter() { world.setPresenter(nullptr); }

void WindowPresenter::applyDisplay() {
    const DisplaySettings& asked = world.display;
    // A choice left unset leaves the window as it is.
    if (asked.size && asked.size != shown.size)
        window.setSize(asked.size->width, asked.size->height);
    if (asked.fullscreen && asked.fullscreen != shown.fullscreen)
        window.setFullscreen(*asked.fullscreen);
    if (asked.vsync && asked.vsync != shown.vsync)
        window.setVsync(*asked.vsync);
    shown = asked;
}

void WindowPresenter::present() {
    // Settings come first, so the size read next already reflects a change made this frame.
    applyDisplay();
    const int w = window.width(), h = window.height();
    renderer.draw(views.build(w, h), w, h, world.quality.preset());
    ui.draw();
}

} // namespace hari
