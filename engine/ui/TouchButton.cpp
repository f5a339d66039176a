/*
 * Turns pointer events on a widget into presses and releases of a named input button. `held` pairs
 * each press from pointerDown with one release, and a click during a hold is ignored.
 */
#include "engine/ui/TouchButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace hari {

void TouchButton::pointerDown() {
    if (held || !canPress("pointer down"))
        return;
    held = true;
    pressed = button;
    services().input.press(pressed);
}

void TouchButton::pointerUp() {
    // Tests `held` alone, not canPress: onDisable comes through here, and the release must happen
    // even if the widget is hidden or `button` was emptied.
    if (!held)
        return;
    held = false;
    services().input.release(pressed);
}

void TouchButton::click() {
    if (held || !canPress("click"))
        return;
    // Input counts a press let go before the next frame as held for that one frame.
    services().input.press(button);
    services().input.release(button);
}

void TouchButton::onDisable() { pointerUp(); }

bool TouchButton::canPress(const char* what) const {
    if (!isActiveAndEnabled()) {
        log::warning("TouchButton '{}' is hidden; the {} does nothing", gameObject().id, what);
        return false;
    }
    if (button.empty()) {
        log::warning("TouchButton '{}' names no input button; the {} does nothing", gameObject().id, what);
        return false;
    }
    return true;
}

} // namespace hari
