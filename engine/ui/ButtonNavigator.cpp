#include "engine/ui/ButtonNavigator.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/WidgetOrder.h"

#include <algorithm>
#include <cmath>

namespace hari {

namespace {

constexpr float axisPressed = 0.5f;

} // namespace

void ButtonNavigator::track(ObjectHost& world) {
    std::vector<Shown> now;
    for (Widget* widget : widgetsInDrawOrder(world)) {
        auto* button = dynamic_cast<Button*>(widget);
        if (!button || !button->interactable)
            continue;
        const Shown* before = entry(button);
        now.push_back({Ref<Button>(button), canvasOrder(*button), before ? before->since : frame});
    }
    shown = std::move(now);
}

const ButtonNavigator::Shown* ButtonNavigator::entry(const Button* button) const {
    if (!button)
        return nullptr;
    for (const Shown& s : shown)
        if (s.button.get() == button)
            return &s;
    return nullptr;
}

// The buttons in front: those of the highest canvas order that holds a button asking for the
// focus (any button, once the player asked for the focus).
std::vector<const ButtonNavigator::Shown*> ButtonNavigator::scope() const {
    bool any = false;
    int front = 0;
    for (const Shown& s : shown)
        if (s.button && (asked || s.button->takesFocus)) {
            front = any ? std::max(front, s.order) : s.order;
            any = true;
        }
    std::vector<const Shown*> buttons;
    if (!any)
        return buttons;
    for (const Shown& s : shown)
        if (s.button && s.order == front)
            buttons.push_back(&s);
    return buttons;
}

// The focus stays where it is until a newer group of buttons appears in front.
void ButtonNavigator::refocus(const std::vector<const Shown*>& buttons) {
    const auto eligible = [this](const Shown* s) { return asked || s->button->takesFocus; };
    std::int64_t newest = 0;
    for (const Shown* s : buttons)
        if (eligible(s))
            newest = std::max(newest, s->since);
    const bool inScope = std::any_of(buttons.begin(), buttons.end(),
                                     [this](const Shown* s) { return s->button.get() == current.get(); });
    if (current && inScope && newest <= focusedAt)
        return;
    for (const Shown* s : buttons)
        if (eligible(s) && s->since == newest) {
            focus(s->button.get());
            focusedAt = frame;
            return;
        }
}

void ButtonNavigator::focus(Button* button) {
    if (Button* was = current.get())
        was->selected = false;
    current = Ref<Button>(button);
    focusedAt = frame + 1;
    if (button)
        button->selected = true;
}

// Down and right go forward through the buttons, up and left back; an axis counts once each
// time it is pushed past half way, as a key press does.
int ButtonNavigator::step(const ObjectHost& world) {
    const Input& input = world.services().input;
    float axis = 0.0f;
    if (input.isAxis("Vertical"))
        axis = -input.getAxisRaw("Vertical");
    if (input.isAxis("Horizontal") && std::abs(input.getAxisRaw("Horizontal")) > std::abs(axis))
        axis = input.getAxisRaw("Horizontal");
    const bool pushed = std::abs(axis) > axisPressed && std::abs(lastAxis) <= axisPressed;
    lastAxis = axis;
    return pushed ? (axis > 0.0f ? 1 : -1) : 0;
}

void ButtonNavigator::move(const std::vector<const Shown*>& buttons, int by) {
    auto at = std::find_if(buttons.begin(), buttons.end(),
                           [this](const Shown* s) { return s->button.get() == current.get(); });
    if (at == buttons.end())
        return;
    const int count = static_cast<int>(buttons.size());
    const int index = (static_cast<int>(at - buttons.begin()) + by + count) % count;
    Button* next = buttons[static_cast<std::size_t>(index)]->button.get();
    focus(next);
    next->hover();
}

void ButtonNavigator::update(ObjectHost& world) {
    ++frame;
    track(world);
    Input& input = world.services().input;
    // The keys of a text field being typed into are letters, not moves or presses, and Return
    // confirms the field: no button wears the frame that says Return would press it.
    if (input.textEntry()) {
        if (current)
            focus(nullptr);
        return;
    }
    if (input.isButton("Focus") && input.getButtonDown("Focus"))
        asked = !asked;
    const std::vector<const Shown*> buttons = scope();
    const int by = step(world);
    if (buttons.empty()) {
        asked = false;
        if (current)
            focus(nullptr);
        return;
    }
    refocus(buttons);
    if (by)
        move(buttons, by);
    const bool submit = input.isButton("Submit") && input.getButtonDown("Submit");
    for (const char* name : {"Horizontal", "Vertical", "Submit"})
        input.take(name);
    if (current && submit)
        current->press();
}

} // namespace hari
