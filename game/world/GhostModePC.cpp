/*
 * Toggles the two forms from a button press polled each frame, reading the current form from the
 * scene through playerForm. The stored flag gates the press in both directions, while Human()
 * leaves ghost form whatever the flag holds.
 */
#include "game/world/GhostModePC.h"

#include "engine/World.h"
#include "game/shared/Switch.h"
#include "game/world/PlayerForm.h"

namespace hari::world {

// `ghostbutton` is not touched here, so it starts as the scene has it.
void GhostModePC::onStart() { shared::switchObjects(*this, {{"hantu", hantu, false}, {"orang", orang, true}}); }

void GhostModePC::onUpdate() {
    // The button comes first: without a press the key is not read.
    if (!world().input.getButtonDown("Ghost") || world().prefs().getInt(prefs) != 1)
        return;
    switch (playerForm(*this, orang, hantu)) {
    case PlayerForm::Human:
        shared::switchObjects(*this,
                              {{"orang", orang, false}, {"hantu", hantu, true}, {"ghostbutton", ghostbutton, true}});
        break;
    case PlayerForm::Ghost: showHuman(); break;
    case PlayerForm::Neither: break;
    }
}

void GhostModePC::Human() {
    switch (playerForm(*this, orang, hantu)) {
    case PlayerForm::Human:
        // Already human: setting the states again also hides `ghostbutton` if it was showing.
        shared::switchObjects(*this,
                              {{"orang", orang, true}, {"hantu", hantu, false}, {"ghostbutton", ghostbutton, false}});
        break;
    case PlayerForm::Ghost: showHuman(); break;
    case PlayerForm::Neither: break;
    }
}

void GhostModePC::showHuman() {
    shared::switchObjects(*this,
                          {{"hantu", hantu, false}, {"orang", orang, true}, {"ghostbutton", ghostbutton, false}});
}

} // namespace hari::world
