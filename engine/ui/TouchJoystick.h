#pragma once

#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Widget.h"

#include <string>

namespace hari {

/// An on-screen stick that feeds two input axes while a pointer drags it; the axes return to
/// zero when the pointer lets go.
class TouchJoystick final : public Widget {
public:
    /// Axis fed by the sideways deflection.
    std::string horizontalAxis = "Horizontal";
    /// Axis fed by the upward deflection.
    std::string verticalAxis = "Vertical";

    /// A pointer went down on the stick; the stick feeds its axes from now on.
    void pointerDown();
    /// The pointer moved: `offset` is its position from the widget's centre divided by half
    /// the widget's size (+x right, +y up); it is clamped to the unit circle. A drag with no
    /// pointer down first counts as one.
    void pointerDrag(math::Vec2 offset);
    /// The pointer let go: both axes return to zero.
    void pointerUp();
    /// The deflection fed now, inside the unit circle.
    math::Vec2 deflection() const { return value; }
    /// True while a pointer holds the stick.
    bool isHeld() const { return held; }

    void onDisable() override;

    static void describe(TypeBuilder<TouchJoystick>& t) {
        t.field("horizontalAxis", &TouchJoystick::horizontalAxis).field("verticalAxis", &TouchJoystick::verticalAxis);
    }

private:
    void feed(math::Vec2 offset);

    bool held = false;
    math::Vec2 value{0.0f};
    std::string fedHorizontal;
    std::string fedVertical;
};

} // namespace hari
