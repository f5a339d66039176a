/*
 * Swaps the player between two sets of objects, reading the current form back from the scene
 * through playerForm instead of keeping it in a field. Start-up puts the player in human form;
 * Ghost toggles, while Human only goes one way. When neither form shows, both calls change
 * nothing.
 */
#include "game/world/GhostMode.h"

#include "engine/World.h"
#include "game/shared/Switch.h"
#include "game/world/PlayerForm.h"

namespace hari::world {

void GhostMode::onStart() {
    // A failed switch ends start-up here, before the key is read or the button touched.
    if (!shared::switchObjects(*this, {{"hantu", hantu, false}, {"orang", orang, true}, {"body", body, true}}))
        return;
    // Any other stored value leaves the button as the scene authored it.
    const int allowed = world().prefs().getInt(prefs);
    if (allowed == 0 || allowed == 1)
        shared::setActiveRequired(*this, "ghostbutton", ghostbutton, allowed == 1);
}

void GhostMode::Ghost() {
    switch (playerForm(*this, orang, hantu)) {
    case PlayerForm::Human:
        shared::switchObjects(*this, {{"orang", orang, false},
                                      {"body", body, false},
                                      {"hantu", hantu, true},
                                      {"attackbutton", attackbutton, false},
                                      {"combatbutton", combatbutton, false}});
        break;
    // Toggling back from ghost form brings the combat buttons back, unlike Human().
    case PlayerForm::Ghost: showHuman(true); break;
    case PlayerForm::Neither: break;
    }
}

void GhostMode::Human() {
    switch (playerForm(*this, orang, hantu)) {
    case PlayerForm::Human:
        // Already human: the states are set again and the combat buttons come on, so a second
        // Human() after leaving ghost form shows the buttons the first one left hidden.
        shared::switchObjects(*this, {{"orang", orang, true},
                                      {"body", body, true},
                                      {"hantu", hantu, false},
                                      {"attackbutton", attackbutton, true},
                                      {"combatbutton", combatbutton, true}});
        break;
    case PlayerForm::Ghost: showHuman(false); break;
    case PlayerForm::Neither: break;
    }
}

void GhostMode::showHuman(bool combat) {
    shared::switchObjects(*this, {{"hantu", hantu, false},
                                  {"orang", orang, true},
                                  {"body", body, true},
                                  {"attackbutton", attackbutton, combat},
                                  {"combatbutton", combatbutton, combat}});
}

} // namespace hari::world
