#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::world {

/// The on-screen switch between the player's human and ghost forms. In ghost form both combat
/// buttons are hidden; the switch button shows once the stored key allows it.
class GhostMode final : public Component {
public:
    /// Human form, ghost form and the human body model (required).
    Ref<GameObject> orang, hantu, body;
    /// The button that switches forms (required).
    Ref<GameObject> ghostbutton;
    /// The combat buttons, hidden in ghost form (required).
    Ref<GameObject> attackbutton, combatbutton;
    /// Key that allows the switch button: 0 hides it, 1 shows it.
    std::string prefs = "Ghostmode";

    /// Puts the player in human form and shows or hides the switch button from the key.
    void onStart() override;
    /// Human form becomes ghost form and back.
    void Ghost();
    /// Back to human form; in ghost form the combat buttons stay hidden.
    void Human();

    static void describe(TypeBuilder<GhostMode>& t) {
        t.field("orang", &GhostMode::orang)
            .field("hantu", &GhostMode::hantu)
            .field("body", &GhostMode::body)
            .field("ghostbutton", &GhostMode::ghostbutton)
            .field("attackbutton", &GhostMode::attackbutton)
            .field("combatbutton", &GhostMode::combatbutton)
            .field("prefs", &GhostMode::prefs)
            .operation("Ghost", &GhostMode::Ghost)
            .operation("Human", &GhostMode::Human);
    }

private:
    void showHuman(bool combat);
};

} // namespace hari::world
