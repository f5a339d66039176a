/*
 * Turns SDL's event queue into the frame's input and closing state. poll drains the queue through
 * handle, which offers an event to one taker after another and stops at the first that accepts it.
 * In the other direction click, tap and apply push made-up events onto the same queue, so a
 * scripted pointer takes the same path as a real one at the next poll. Both directions convert
 * between screen pixels, the mouse's window coordinates and SDL's finger positions, which run from
 * 0 to 1 across the window.
 */
#include "engine/platform/WindowEvents.h"

#include "engine/World.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowUi.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace hari {

namespace {

// KMOD_ALT is a mask of both Alt keys, so either one will do, whatever other modifiers are held;
// F11 needs none.
bool fullscreenKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    return code == SDLK_F11 || ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
}

bool closes(const SDL_Event& e) {
    return e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING ||
           (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
}

// A platform that copies fingers into mouse events whatever the hints say marks the copies; the
// fingers themselves already reached the widgets, so a copy would press again.
bool copiedFinger(const SDL_Event& e) {
    // Each event type keeps its `which` in a different member of the SDL_Event union, so the type
    // decides which member may be read.
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEMOTION: return e.motion.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEWHEEL: return e.wheel.which == SDL_TOUCH_MOUSEID;
    default: return false;
    }
}

/// What an event says of the application's place on the screen.
enum class Presence { Unchanged, Away, Hidden, LowOnMemory, Back, Shown };

// A phone sends the application events of its own; a desktop says the same through the window.
Presence presenceOf(const SDL_Event& e) {
    // SDL_APP_WILLENTERFOREGROUND falls to the default, so a return counts once the application is
    // in the foreground.
    switch (e.type) {
    case SDL_APP_LOWMEMORY: return Presence::LowOnMemory;
    case SDL_APP_WILLENTERBACKGROUND: return Presence::Away;
    case SDL_APP_DIDENTERBACKGROUND: return Presence::Hidden;
    case SDL_APP_DIDENTERFOREGROUND: return Presence::Shown;
    case SDL_WINDOWEVENT: break;
    default: return Presence::Unchanged;
    }
    // Losing the focus is Away and not Hidden, because the window may still be in plain view
    // behind another.
    switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: return Presence::Away;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: return Presence::Hidden;
    case SDL_WINDOWEVENT_FOCUS_GAINED: return Presence::Back;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: return Presence::Shown;
    default: return Presence::Unchanged;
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
    // The size is read again because an event just handled, such as the fullscreen key, can have
    // changed it, and the frame is laid out by the new one.
    world.gui.screenWidth = window.width();
    world.gui.screenHeight = window.height();
    return !closing;
}

// The order decides who wins. Closing is tested first, so no later taker can swallow it, and
// `closing` is not set back, so poll answers false from then on. The interface comes before the
// fullscreen and reload keys and can therefore withhold them.
void WindowEvents::handle(const SDL_Event& e) {
    if (closes(e)) {
        closing = true;
        return;
    }
    if (copiedFinger(e) || presenceChanged(e))
        return;
    if (ui.handle(e))
        return;
    if (e.type == SDL_KEYDOWN && fullscreenKey(e.key)) {
        // A held key sends repeats, which would flip the window back and forth. They are ignored
        // here yet still consumed, so the devices see none of them.
        if (!e.key.repeat)
            window.toggleFullscreen();
        return;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F5) {
        if (!e.key.repeat)
            world.scenes().reloadScene();
        return;
    }
    // Mouse motion and clicks that no widget took come back false and go on to the devices; finger
    // events end here.
    if (pointerEvent(e))
        return;
    devices.handle(e);
}

bool WindowEvents::presenceChanged(const SDL_Event& e) {
    const Presence presence = presenceOf(e);
    if (presence == Presence::Unchanged)
        return false;
    const bool away = presence != Presence::Back && presence != Presence::Shown;
    // Away and Back leave the flag alone. Minimising may send focus lost, then minimised: `hidden`
    // stays false at the first and turns true at the second, and a later focus gain does not clear
    // it, only Shown does.
    if (presence == Presence::Hidden || presence == Presence::Shown)
        hidden = presence == Presence::Hidden;
    // Keys and fingers held as the application went are let go of; none comes back up here.
    if (away) {
        devices.handle(e);
        pointer.letGoOfAll();
    }
    // The world is told for each event and not for each change, so applicationPause(true) can come
    // twice in a row, as when focus loss is followed by minimising.
    world.applicationPause(away);
    // Running low on memory says nothing of where the player is, and nothing follows it to say
    // they are back: the game pauses and stores, and stays present, its sound on.
    if (presence == Presence::LowOnMemory)
        world.applicationPause(false);
    return true;
}

// Undoes the scaling that pointerEvent applies to mouse positions. SDL's mouse coordinates are
// whole numbers, so a fraction is lost: at scale 2, x = 301 becomes 150 and comes back as 300.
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
        // Zeroing the event leaves `which` at 0, which differs from SDL_TOUCH_MOUSEID, so
        // copiedFinger does not drop the click.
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

// Both events carry the same finger id, by which the release finds the widget that took the touch.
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

// Turns pixels into the fractions SDL uses for fingers, which pointerEvent multiplies out again: x
// = 320 in a drawable 1280 wide is sent as 0.25. A size of 0 counts as 1, so nothing is divided by
// zero.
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

// A drawable 2560 wide in a window of 1280 coordinates gives 2. The width alone is measured and
// serves both axes; a window without width gives 1.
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
        // The other mouse buttons fail the first test, so widgets ignore them and the devices
        // receive them.
        return e.button.button == SDL_BUTTON_LEFT &&
               pointer.down(WindowPointer::mouse, math::Vec2(e.button.x, e.button.y) * scale);
    case SDL_MOUSEBUTTONUP:
        return e.button.button == SDL_BUTTON_LEFT &&
               pointer.up(WindowPointer::mouse, math::Vec2(e.button.x, e.button.y) * scale);
    case SDL_MOUSEMOTION: pointer.move(WindowPointer::mouse, math::Vec2(e.motion.x, e.motion.y) * scale); return false;
    // The pointer's own answer is dropped: a finger is consumed even where it touches no widget,
    // so it does not reach the devices.
    case SDL_FINGERDOWN: pointer.down(e.tfinger.fingerId, finger(e.tfinger)); return true;
    case SDL_FINGERMOTION: pointer.move(e.tfinger.fingerId, finger(e.tfinger)); return true;
    case SDL_FINGERUP: pointer.up(e.tfinger.fingerId, finger(e.tfinger)); return true;
    default: return false;
    }
}

} // namespace hari
