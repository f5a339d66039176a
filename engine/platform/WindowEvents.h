#pragma once

#include "engine/platform/SdlInputDevices.h"
#include "engine/platform/WindowPointer.h"

#include <SDL.h>

namespace hari {

class Window;
class WindowUi;
class World;

/// Hands the window's events of a frame to whoever takes them, first come first served: the
/// interface's own controls, the fullscreen key (F11 or Alt+Return), the scene reload key
/// (F5), the widgets under the mouse and the fingers, then the input devices. Closing the
/// window ends the run. Losing the focus, being minimised and the mobile background and
/// low-memory events send the application away (World::applicationPause); the focus and the
/// window coming back bring it back.
class WindowEvents {
public:
    /// `window`, `world` and `ui` must outlive it.
    WindowEvents(Window& window, World& world, WindowUi& ui);

    /// Handles every event waiting and keeps the interface's screen size current; false once
    /// the window is closed.
    bool poll();
    /// Queues a click of the left mouse button at `x`, `y` screen pixels from the top-left
    /// corner, with the move there before it; the next poll hands it on like a real one.
    void click(float x, float y) const;
    /// Queues a finger's touch and release at `x`, `y` screen pixels from the top-left corner.
    void tap(float x, float y) const;
    /// Queues a timeline's pointer entry as the window's own events: a click, a tap, or a
    /// finger put down, slid or lifted.
    void apply(InputTimeline::PointerAction action, int finger, float x, float y) const;
    /// True while the window is minimised or the application sits in the background, where
    /// nothing it draws is seen.
    bool isHidden() const { return hidden; }

private:
    void handle(const SDL_Event& event);
    /// True when the event sent the application away or brought it back.
    bool presenceChanged(const SDL_Event& event);
    /// True when a widget took the pointer part of the event.
    bool pointerEvent(const SDL_Event& event);
    /// Queues one event of finger `finger` at `x`, `y` screen pixels.
    void fingerEvent(Uint32 type, std::int64_t finger, float x, float y) const;
    /// Screen pixels per window coordinate of the mouse (above 1 on high-density displays).
    float pixelScale() const;

    Window& window;
    World& world;
    WindowUi& ui;
    SdlInputDevices devices;
    WindowPointer pointer;
    bool closing = false;
    bool hidden = false;
};

} // namespace hari
