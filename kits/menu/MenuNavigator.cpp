/*
 * Keeps one button selected in a menu and moves that selection by axis input. The list of
 * candidates is collected afresh for each move, so buttons that appear, vanish or become disabled
 * need no registration. Each update first repairs a lost selection, then applies a step, then
 * handles the confirmation.
 */
#include "kits/menu/MenuNavigator.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

namespace hari::kits {

namespace {

constexpr float axisPressed = 0.5f;

// Walks depth first, an object's own buttons before those of its children; an inactive object cuts
// off its whole subtree.
void collect(const GameObject& object, std::vector<Button*>& into) {
    if (!object.activeInHierarchy())
        return;
    for (Button* button : object.getComponents<Button>())
        if (button->isActiveAndEnabled() && button->interactable)
            into.push_back(button);
    for (const Ref<GameObject>& child : object.children())
        if (child)
            collect(*child, into);
}

} // namespace

std::vector<Button*> MenuNavigator::shownButtons() const {
    std::vector<Button*> buttons;
    collect(gameObject(), buttons);
    return buttons;
}

void MenuNavigator::onEnable() {
    const std::vector<Button*> buttons = shownButtons();
    select(buttons.empty() ? nullptr : buttons.front());
}

// The previous button loses its mark first, so selecting the same button again leaves it marked
// and repeats its hover call.
void MenuNavigator::select(Button* button) {
    if (Button* was = current.get())
        was->selected = false;
    current = Ref<Button>(button);
    if (!button)
        return;
    button->selected = true;
    button->hover();
}

// Down and right go forward through the list, up and left back; an axis counts once each
// time it is pushed past half way, as a key press does.
int MenuNavigator::step() {
    const Input& input = world().input;
    float axis = 0.0f;
    if (input.isAxis("Vertical"))
        axis = -input.getAxisRaw("Vertical");
    // The stronger axis wins; on a tie the vertical one stays.
    if (input.isAxis("Horizontal") && std::abs(input.getAxisRaw("Horizontal")) > std::abs(axis))
        axis = input.getAxisRaw("Horizontal");
    // Going from 0.3 to 0.8 yields one step, and holding 0.8 yields none. A jump from 0.8 to -0.8
    // yields none either, as the axis must be seen at or below the threshold in between.
    const bool pushed = std::abs(axis) > axisPressed && std::abs(lastAxis) <= axisPressed;
    lastAxis = axis;
    return pushed ? (axis > 0.0f ? 1 : -1) : 0;
}

void MenuNavigator::move(int by) {
    const std::vector<Button*> buttons = shownButtons();
    if (buttons.empty()) {
        select(nullptr);
        return;
    }
    auto at = std::find(buttons.begin(), buttons.end(), current.get());
    // A selection outside the list goes to the first button, whatever the direction.
    if (at == buttons.end()) {
        select(buttons.front());
        return;
    }
    const int count = static_cast<int>(buttons.size());
    // Adding count keeps the remainder from going negative: with 3 buttons, -1 from index 0 gives
    // 2, and +1 from index 2 gives 0.
    const int index = (static_cast<int>(at - buttons.begin()) + by + count) % count;
    select(buttons[static_cast<std::size_t>(index)]);
}

void MenuNavigator::onUpdate() {
    // A panel switched off takes its buttons with it; the selection moves to a shown one.
    Button* selected = current.get();
    if (selected && (!selected->isActiveAndEnabled() || !selected->interactable)) {
        selected->selected = false;
        // The button is no longer among the shown ones, so a move by 0 lands on the first of them.
        move(0);
    } else if (!selected) {
        move(0);
    }
    if (const int by = step())
        move(by);
    const Input& input = world().input;
    // Tested after the move, so a press in the same frame goes to the newly selected button.
    if (current && input.isButton("Submit") && input.getButtonDown("Submit"))
        current->press();
}

} // namespace hari::kits
