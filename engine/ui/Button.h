#pragma once

#include "engine/core/TypeBuilder.h"
#include "engine/ui/ButtonBinding.h"
#include "engine/ui/Widget.h"

#include <vector>

namespace hari {

/// A widget that calls operations by name when pressed (a click, a touch or the timeline's
/// "click") and when the pointer moves onto it.
class Button final : public Widget {
public:
    /// Calls made, in order, when the button is pressed.
    std::vector<ButtonBinding> onClick;
    /// Calls made, in order, when the pointer moves onto the button.
    std::vector<ButtonBinding> onHover;
    /// A button that is not interactable ignores presses and hovers.
    bool interactable = true;
    /// The button that keyboard or gamepad confirmation would press; drawn with a frame.
    bool selected = false;
    /// Shown, the button draws the keyboard and gamepad focus to itself and with it the
    /// movement keys. A button that stands beside a walking player (a HUD action, a key's
    /// on-screen stand-in) leaves this off, and the player reaches it with the "Focus" button.
    bool takesFocus = true;

    /// Runs the onClick calls; a hidden or non-interactable button logs a warning instead.
    void press();
    /// Runs the onHover calls when the button is shown and interactable.
    void hover();

    static void describe(TypeBuilder<Button>& t) {
        t.field("onClick", &Button::onClick)
            .field("onHover", &Button::onHover)
            .field("interactable", &Button::interactable)
            .field("selected", &Button::selected)
            .field("takesFocus", &Button::takesFocus)
            .operation("Press", &Button::press)
            .operation("Hover", &Button::hover);
    }

private:
    void run(const std::vector<ButtonBinding>& bindings, const char* list);
    void call(const ButtonBinding& binding, const char* list, std::size_t index);

    // Set while this button's calls run, so a call that leads back to it cannot loop forever.
    bool running = false;
};

} // namespace hari
