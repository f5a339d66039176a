#pragma once

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Widget.h"

#include <string>

namespace hari {

/// An on-screen button that holds an input button (or key) while a pointer is down on it,
/// as a key would.
class TouchButton final : public Widget {
public:
    /// The input button or key it holds, e.g. "Fire1" or "Jump".
    std::string button;

    /// A pointer went down on the widget: presses `button`.
    void pointerDown();
    /// The pointer let go: releases `button`.
    void pointerUp();
    /// A tap, as the timeline's "click": `button` is held for exactly one frame.
    void click();
    /// True while a pointer holds the button down.
    bool isHeld() const { return held; }

    void onDisable() override;

    static void describe(TypeBuilder<TouchButton>& t) {
        t.field("button", &TouchButton::button)
            .operation("PointerDown", &TouchButton::pointerDown)
            .operation("PointerUp", &TouchButton::pointerUp)
            .operation("Click", &TouchButton::click);
    }

private:
    bool canPress(const char* what) const;

    bool held = false;
    // The button name held, so a rename while held still releases what was pressed.
    std::string pressed;
};

} // namespace hari
