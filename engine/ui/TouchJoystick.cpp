/*
 * Feeds a pointer's deflection to two input axes, from the press until the release or disabling
 * sets them to zero.
 */
#include "engine/ui/TouchJoystick.h"

#include "engine/input/Input.h"

#include <cmath>

namespace hari {

void TouchJoystick::pointerDown() {
    if (held || !isActiveAndEnabled())
        return;
    held = true;
    // Axis names are copied at the press, so a rename mid-drag still zeroes the axes that were
    // fed.
    fedHorizontal = horizontalAxis;
    fedVertical = verticalAxis;
    feed(math::Vec2(0.0f));
}

void TouchJoystick::pointerDrag(math::Vec2 offset) {
    pointerDown();
    if (!held)
        return;
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y))
        offset = math::Vec2(0.0f);
    const float length = std::hypot(offset.x, offset.y);
    // Shortens without turning: (3, 4) has length 5 and becomes (0.6, 0.8).
    feed(length > 1.0f ? offset / length : offset);
}

void TouchJoystick::pointerUp() {
    if (!held)
        return;
    feed(math::Vec2(0.0f));
    held = false;
}

void TouchJoystick::onDisable() { pointerUp(); }

void TouchJoystick::feed(math::Vec2 offset) {
    value = offset;
    Input& input = services().input;
    if (!fedHorizontal.empty())
        input.setAxis(fedHorizontal, offset.x);
    if (!fedVertical.empty())
        input.setAxis(fedVertical, offset.y);
}

} // namespace hari
