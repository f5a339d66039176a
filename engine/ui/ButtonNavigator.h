#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <cstdint>
#include <vector>

namespace hari {

class ObjectHost;

/// Drives the shown buttons by keyboard and gamepad: the arrows, W/S/A/D, the stick and the
/// pad's directions move the focus, "Submit" (Return, the pad's first button) presses the
/// focused button. The focus goes to the buttons in front: the highest canvas sorting order,
/// and there the group shown most recently. While a button has the focus the navigator takes
/// the movement axes and the "Submit" controls, so the game behind does not act on them.
/// Moving the focus onto a button hovers it, as the pointer does. While a text field is being
/// typed into the navigator stands aside and no button has the focus.
class ButtonNavigator {
public:
    /// One frame, run before the components update.
    void update(ObjectHost& world);
    /// Gives the focus to `button` (null: none). It holds against buttons that the rest of
    /// this frame shows.
    void focus(Button* button);
    /// The focused button, or null.
    Button* focused() const { return current.get(); }

private:
    struct Shown {
        Ref<Button> button;
        int order = 0;
        std::int64_t since = 0;
    };

    void track(ObjectHost& world);
    std::vector<const Shown*> scope() const;
    const Shown* entry(const Button* button) const;
    void refocus(const std::vector<const Shown*>& buttons);
    int step(const ObjectHost& world);
    void move(const std::vector<const Shown*>& buttons, int by);

    std::vector<Shown> shown;
    Ref<Button> current;
    std::int64_t frame = 0;
    std::int64_t focusedAt = 0;
    float lastAxis = 0.0f;
    bool asked = false;
};

} // namespace hari
