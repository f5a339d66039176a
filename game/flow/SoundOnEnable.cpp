/*
 * Plays an audio source when enabled, using begun to tell an enable before onStart from later
 * ones.
 */
#include "game/flow/SoundOnEnable.h"

#include "engine/World.h"
#include "game/shared/Switch.h"

namespace hari::flow {

void SoundOnEnable::onStart() { begun = true; }

void SoundOnEnable::onEnable() {
    if (!begun && !playAtStart)
        return;
    // The source found is kept in the field, so the search by name runs only while the field is
    // unset.
    if (!onEnableSound)
        if (GameObject* named = world().find("OnEnableSound"))
            onEnableSound = named->getComponent<AudioSource>();
    if (shared::requireRef(*this, "onEnableSound", onEnableSound))
        onEnableSound->play();
}

} // namespace hari::flow
