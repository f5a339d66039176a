/*
 * Plays a sound on each enable; when no source is set it looks one up by object name and keeps it
 * for later enables.
 */
#include "game/flow/SoundOnEnable.h"

#include "engine/World.h"
#include "game/progress/Switch.h"

namespace hari::flow {

void SoundOnEnable::onEnable() {
    if (!onEnableSound)
        if (GameObject* named = world().find("OnEnableSound"))
            onEnableSound = named->getComponent<AudioSource>();
    if (progress::requireRef(*this, "onEnableSound", onEnableSound))
        onEnableSound->play();
}

} // namespace hari::flow
