#include "kits/controller/ThirdPersonCharacter.h"

#include "engine/World.h"
#include "engine/scene/SceneManager.h"
#include "kits/controller/PlayerSupervisor.h"

namespace hari::kits {

void ThirdPersonCharacter::Die() {
    if (isDead)
        return;
    isDead = true;
    // A supervisor going away in the same frame has nothing left to do for this character.
    if (supervisor && !supervisor->gameObject().isDestroying())
        supervisor->characterDied(gameObject());
}

void ThirdPersonCharacter::onDestroy() {
    if (!world().scenes().isReplacing())
        Die();
}

} // namespace hari::kits
