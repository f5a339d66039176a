#include "engine/platform/WindowPresenter.h"

#include "engine/World.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowUi.h"
#include "engine/render/Renderer.h"

namespace hari {

WindowPresenter::WindowPresenter(Window& window, World& world, Renderer& renderer, WindowUi& ui)
    : window(window), world(world), renderer(renderer), ui(ui), views(world) {
    world.setPresenter(this);
}

WindowPresenter::~WindowPresenter() { world.setPresenter(nullptr); }

void WindowPresenter::present() {
    const int w = window.width(), h = window.height();
    renderer.draw(views.build(w, h), w, h, world.quality.preset());
    ui.draw();
}

} // namespace hari
