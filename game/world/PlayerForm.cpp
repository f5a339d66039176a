/*
 * Derives the player's form from which object is active, testing the human one first, so Human
 * wins when both are.
 */
#include "game/world/PlayerForm.h"

#include "game/shared/Switch.h"

namespace hari::world {

PlayerForm playerForm(const Component& owner, const Ref<GameObject>& orang, const Ref<GameObject>& hantu) {
    if (!shared::requireObject(owner, "orang", orang))
        return PlayerForm::Neither;
    if (orang->activeSelf())
        return PlayerForm::Human;
    // Checked only once `orang` is inactive, so an unset `hantu` goes unreported while the human
    // form shows.
    if (!shared::requireObject(owner, "hantu", hantu))
        return PlayerForm::Neither;
    return hantu->activeSelf() ? PlayerForm::Ghost : PlayerForm::Neither;
}

} // namespace hari::world
