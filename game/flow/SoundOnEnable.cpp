#include "game/flow/SoundOnEnable.h"

#include "engine/World.h"
#include "game/world/RequiredObject.h"

namespace hari::flow {

void SoundOnEnable::onEnable() {
    if (!onEnableSound)
        if (GameObject* named = world().find("OnEnableSound"))
            onEnableSound = named->getComponent<AudioSource>();
    if (world::requireRef(*this, "onEnableSound", onEnableSound))
        onEnableSound->play();
}

} // namespace hari::flow
