#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/InputTimeline.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <map>

namespace hari {

class Button;
class World;

/// Routes the window's pointers (the mouse and each touching finger) to the widgets under
/// them: a Button is pressed when a pointer goes down and up on it and hovered when the mouse
/// moves onto it; TouchButton and TouchJoystick follow the pointer that went down on them
/// until it lets go. Positions are screen pixels from the top-left corner.
class WindowPointer {
public:
    /// The id of the mouse among the pointers.
    static constexpr std::int64_t mouse = -1;
    /// The id of the finger of a tap in runs without a window.
    static constexpr std::int64_t tapFinger = 0;

    explicit WindowPointer(World& world);

    /// A pointer went down; true when a widget took it, so it is not also a mouse button.
    bool down(std::int64_t pointer, math::Vec2 position);
    /// A pointer moved.
    void move(std::int64_t pointer, math::Vec2 position);
    /// A pointer let go; true when a widget had taken it.
    bool up(std::int64_t pointer, math::Vec2 position);
    /// Every pointer lets go where it is, pressing no button: the application went away with
    /// fingers on the screen.
    void letGoOfAll();
    /// A click of the left mouse button at `position` as the window routes one, for runs
    /// without a window: the move there, then down and up; one that no widget takes reaches
    /// the input as the key "mouse 0".
    void click(math::Vec2 position);
    /// A finger's tap at `position` for runs without a window: down and up.
    void tap(math::Vec2 position);
    /// A timeline's pointer entry, for runs without a window: a click, a tap, or a finger
    /// (pointer `finger`) put down, slid or lifted.
    void apply(InputTimeline::PointerAction action, int finger, math::Vec2 position);
    /// True while some widget follows `pointer`.
    bool holds(std::int64_t pointer) const { return held.contains(pointer); }

private:
    Widget* widgetAt(math::Vec2 position) const;
    void drag(Widget& widget, math::Vec2 position) const;
    /// Presses and hovers a button, telling a recording of the input which one.
    void press(Button& button, std::int64_t pointer, math::Vec2 position);
    void hover(Button& button);

    World& world;
    std::map<std::int64_t, Ref<Widget>> held;
    Ref<Button> hovered;
};

} // namespace hari
