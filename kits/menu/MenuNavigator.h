#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"

#include <vector>


namespace hari::kits {

/// Lets the keyboard and a gamepad drive a menu: the arrows (or the stick and the pad's
/// directions) move the selection through the shown buttons under the navigator's object, in
/// scene order, and "Submit" (Return, the pad's first button) presses the selected one.
class MenuNavigator final : public Component {
public:
    /// The button a confirmation presses.
    Ref<Button> current;

    /// Selects the first shown button.
    void onEnable() override;
    /// Moves the selection and presses on confirmation.
    void onUpdate() override;
    /// Selects `button` (null for none), with its hover calls.
    void select(Button* button);

    static void describe(TypeBuilder<MenuNavigator>& t) { t.field("current", &MenuNavigator::current); }

private:
    std::vector<Button*> shownButtons() const;
    int step();
    void move(int by);

    float lastAxis = 0.0f;
};

} // namespace hari::kits
