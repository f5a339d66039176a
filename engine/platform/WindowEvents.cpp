#include "engine/platform/WindowEvents.h"

#include "engine/World.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowUi.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <optional>

namespace hari {

namespace {

bool fullscreenKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    return code == SDLK_F11 || ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
}

bool closes(const SDL_Event& e) {
    return e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
}

// The game falls silent while the player is elsewhere: another window in front, or this one
// minimised. Nothing else tells focus and minimising apart, so they share the answer.
std::optional<bool> suspends(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT)
        return std::nullopt;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED: return false;
    default: return std::nullopt;
    }
}

} // namespace

WindowEvents::WindowEvents(Window& window, World& world, WindowUi& ui)
    : window(window), world(world), ui(ui), devices(world.input), pointer(world) {}

bool WindowEvents::poll() {
    devices.beginFrame();
    // The pointer finds widgets by the screen size, so it is current before the events come.
    world.gui.screenWidth = window.width();
    world.gui.screenHeight = window.height();
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handle(e);
    world.gui.screenWidth = window.width();
    world.gui.screenHeight = window.height();
    return !closing;
}

void WindowEvents::handle(const SDL_Event& e) {
    if (closes(e)) {
        closing = true;
        return;
    }
    if (const std::optional<bool> away = suspends(e))
        world.audio().setSuspended(*away);
    if (ui.handle(e))
        return;
    if (e.type == SDL_KEYDOWN && fullscreenKey(e.key)) {
        if (!e.key.repeat)
            window.toggleFullscreen();
        return;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F5) {
        if (!e.key.repeat)
            world.scenes().reloadScene();
        return;
    }
    if (pointerEvent(e))
        return;
    devices.handle(e);
}

void WindowEvents::click(float x, float y) const {
    const float scale = pixelScale();
    const Sint32 wx = static_cast<Sint32>(x / scale), wy = static_cast<Sint32>(y / scale);
    const Uint32 id = SDL_GetWindowID(window.sdlWindow());
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = id;
    move.motion.x = wx;
    move.motion.y = wy;
    SDL_PushEvent(&move);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event click{};
        click.type = type;
        click.button.windowID = id;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        click.button.clicks = 1;
        click.button.x = wx;
        click.button.y = wy;
        SDL_PushEvent(&click);
    }
}

void WindowEvents::tap(float x, float y) const {
    fingerEvent(SDL_FINGERDOWN, WindowPointer::tapFinger, x, y);
    fingerEvent(SDL_FINGERUP, WindowPointer::tapFinger, x, y);
}

void WindowEvents::apply(InputTimeline::PointerAction action, int finger, float x, float y) const {
    using Action = InputTimeline::PointerAction;
    switch (action) {
    case Action::Click: click(x, y); break;
    case Action::Tap: tap(x, y); break;
    case Action::Touch: fingerEvent(SDL_FINGERDOWN, finger, x, y); break;
    case Action::Drag: fingerEvent(SDL_FINGERMOTION, finger, x, y); break;
    case Action::Lift: fingerEvent(SDL_FINGERUP, finger, x, y); break;
    }
}

void WindowEvents::fingerEvent(Uint32 type, std::int64_t finger, float x, float y) const {
    SDL_Event touch{};
    touch.type = type;
    touch.tfinger.windowID = SDL_GetWindowID(window.sdlWindow());
    touch.tfinger.fingerId = finger;
    touch.tfinger.x = x / static_cast<float>(std::max(window.width(), 1));
    touch.tfinger.y = y / static_cast<float>(std::max(window.height(), 1));
    touch.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    SDL_PushEvent(&touch);
}

float WindowEvents::pixelScale() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window.sdlWindow(), &w, &h);
    return w > 0 ? static_cast<float>(window.width()) / static_cast<float>(w) : 1.0f;
}

bool WindowEvents::pointerEvent(const SDL_Event& e) {
    const float scale = pixelScale();
    const auto finger = [&](const SDL_TouchFingerEvent& f) {
        return math::Vec2(f.x * static_cast<float>(window.width()), f.y * static_cast<float>(window.height()));
    };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        return e.button.button == SDL_BUTTON_LEFT &&
               pointer.down(WindowPointer::mouse, math::Vec2(e.button.x, e.button.y) * scale);
    case SDL_MOUSEBUTTONUP:
        return e.button.button == SDL_BUTTON_LEFT &&
               pointer.up(WindowPointer::mouse, math::Vec2(e.button.x, e.button.y) * scale);
    case SDL_MOUSEMOTION:
        pointer.move(WindowPointer::mouse, math::Vec2(e.motion.x, e.motion.y) * scale);
        return false;
    case SDL_FINGERDOWN:
        pointer.down(e.tfinger.fingerId, finger(e.tfinger));
        return true;
    case SDL_FINGERMOTION:
        pointer.move(e.tfinger.fingerId, finger(e.tfinger));
        return true;
    case SDL_FINGERUP:
        pointer.up(e.tfinger.fingerId, finger(e.tfinger));
        return true;
    default:
        return false;
    }
}

} // namespace hari
