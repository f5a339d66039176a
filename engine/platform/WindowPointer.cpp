/*
 * Remembers, for each pointer id, the widget it went down on, and sends that pointer's later moves
 * and its release to the same widget wherever they happen. down, move and up do this work; click,
 * tap and apply drive them directly for runs without a window. A press or hover is told to the
 * input's recorder, if there is one, before the button acts on it.
 */
#include "engine/platform/WindowPointer.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputRecorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchJoystick.h"
#include "engine/ui/WidgetOrder.h"

namespace hari {

namespace {

/// True when the button's id finds it again, so a recording can name it.
bool namedById(const World& world, Button& button) {
    // When two objects share an id, findById may return the other one; the comparison then fails
    // and press records a position instead.
    const GameObject& object = button.gameObject();
    return !object.id.empty() && world.findById(object.id) == &object;
}

} // namespace

void WindowPointer::press(Button& button, std::int64_t pointer, math::Vec2 position) {
    InputRecorder* recorder = world.input.recorder();
    if (recorder && namedById(world, button))
        recorder->click(button.gameObject().id);
    else if (recorder && pointer == mouse)
        recorder->clickAt(position.x, position.y);
    else if (recorder)
        recorder->tap(position.x, position.y);
    // The mute starts after the entry is written and lasts until the button's press has returned.
    const InputRecorder::Mute mute(recorder);
    button.press();
}

void WindowPointer::hover(Button& button) {
    InputRecorder* recorder = world.input.recorder();
    // Unlike a press, a hover over a button that cannot be named leaves no entry, as there is no
    // fallback by position.
    if (recorder && namedById(world, button))
        recorder->call("#" + button.gameObject().id + "/Button.Hover", nullptr);
    const InputRecorder::Mute mute(recorder);
    button.hover();
}

WindowPointer::WindowPointer(World& world) : world(world) {}

Widget* WindowPointer::widgetAt(math::Vec2 position) const {
    return pointerTargetAt(widgetsInDrawOrder(world), position);
}

// The stick reads the pointer relative to its centre, in half sizes, with y upward.
void WindowPointer::drag(Widget& widget, math::Vec2 position) const {
    auto* stick = dynamic_cast<TouchJoystick*>(&widget);
    if (!stick)
        return;
    const ScreenRect r = stick->screenRect();
    // Sizes count as at least 1, so an empty rectangle does not divide by zero. For a 200 by 200
    // stick at (100, 100), a pointer at (250, 150) gives (0.5, 0.5); past the edge the values
    // exceed 1, as nothing is clamped here.
    const math::Vec2 half{std::max(r.width, 1.0f) / 2.0f, std::max(r.height, 1.0f) / 2.0f};
    stick->pointerDrag({(position.x - (r.x + half.x)) / half.x, ((r.y + half.y) - position.y) / half.y});
}

bool WindowPointer::down(std::int64_t pointer, math::Vec2 position) {
    Widget* widget = widgetAt(position);
    if (!widget)
        return false;
    // Whatever widget is hit is held, even one that does nothing yet: a Button waits for up to be
    // pressed.
    held[pointer] = Ref<Widget>(widget);
    if (auto* button = dynamic_cast<TouchButton*>(widget))
        button->pointerDown();
    if (auto* stick = dynamic_cast<TouchJoystick*>(widget)) {
        stick->pointerDown();
        drag(*stick, position);
    }
    return true;
}

void WindowPointer::move(std::int64_t pointer, math::Vec2 position) {
    if (auto h = held.find(pointer); h != held.end() && h->second)
        drag(*h->second, position);
    if (pointer != mouse)
        return;
    // Hover fires when the button under the mouse changes, not on each move. Leaving it stores
    // null, so coming back hovers again.
    auto* button = dynamic_cast<Button*>(widgetAt(position));
    if (button && button != hovered.get())
        hover(*button);
    hovered = Ref<Button>(button);
}

bool WindowPointer::up(std::int64_t pointer, math::Vec2 position) {
    auto h = held.find(pointer);
    if (h == held.end())
        return false;
    Widget* widget = h->second.get();
    // The entry goes before any widget is called, so holds is already false while a button's
    // action runs. A Ref that gives null passes the casts below as null and still counts as taken.
    held.erase(h);
    if (auto* button = dynamic_cast<TouchButton*>(widget))
        button->pointerUp();
    if (auto* stick = dynamic_cast<TouchJoystick*>(widget))
        stick->pointerUp();
    // The button must still be the target at the release point, so sliding off it before letting
    // go cancels the press.
    if (auto* button = dynamic_cast<Button*>(widget); button && widgetAt(position) == button)
        press(*button, pointer, position);
    return true;
}

void WindowPointer::letGoOfAll() {
    // The map is emptied before the widgets are told, so their handlers find no pointer held. The
    // clear is needed because a moved-from map has no guaranteed contents.
    const std::map<std::int64_t, Ref<Widget>> letGo = std::move(held);
    held.clear();
    for (const auto& [pointer, widget] : letGo) {
        if (auto* button = dynamic_cast<TouchButton*>(widget.get()))
            button->pointerUp();
        if (auto* stick = dynamic_cast<TouchJoystick*>(widget.get()))
            stick->pointerUp();
    }
}

void WindowPointer::click(math::Vec2 position) {
    move(mouse, position);
    if (down(mouse, position)) {
        up(mouse, position);
        return;
    }
    world.input.pressKey("mouse 0");
    world.input.releaseKey("mouse 0");
}

void WindowPointer::tap(math::Vec2 position) {
    // If no widget takes the touch, nothing is held and the up below does nothing.
    down(tapFinger, position);
    up(tapFinger, position);
}

void WindowPointer::apply(InputTimeline::PointerAction action, int finger, math::Vec2 position) {
    using Action = InputTimeline::PointerAction;
    switch (action) {
    case Action::Click: click(position); break;
    case Action::Tap: tap(position); break;
    case Action::Touch: down(finger, position); break;
    case Action::Drag: move(finger, position); break;
    case Action::Lift: up(finger, position); break;
    }
}

} // namespace hari
