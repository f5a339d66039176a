#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::world {

/// The keyboard or gamepad switch between the player's human and ghost forms, on the input
/// button "Ghost", allowed once the stored ghost flag is 1.
class GhostModePC final : public Component {
public:
    /// Human form and ghost form (required).
    Ref<GameObject> orang, hantu;
    /// Shown in ghost form, hidden in human form (required).
    Ref<GameObject> ghostbutton;
    /// Key of the ghost flag; only the value 1 allows the switch.
    std::string prefs = "Ghost";

    /// Puts the player in human form.
    void onStart() override;
    /// Switches forms when "Ghost" went down this frame and the flag allows it.
    void onUpdate() override;
    /// Back to human form.
    void Human();

    static void describe(TypeBuilder<GhostModePC>& t) {
        t.field("orang", &GhostModePC::orang)
            .field("hantu", &GhostModePC::hantu)
            .field("ghostbutton", &GhostModePC::ghostbutton)
            .field("prefs", &GhostModePC::prefs)
            .operation("Human", &GhostModePC::Human);
    }

private:
    void showHuman();
};

} // namespace hari::world
