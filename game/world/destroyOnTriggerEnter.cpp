#include "game/world/destroyOnTriggerEnter.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace hari::world {

void destroyOnTriggerEnter::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player")
        return;
    for (std::size_t i = 0; i < objectsToDelete.size(); ++i) {
        const Ref<GameObject>& target = objectsToDelete[i];
        if (target)
            world().destroy(*target);
        // An element destroyed since, by an earlier entry or anything else, is simply gone.
        else if (target.rawHandle() == Handle{})
            log::error("destroyOnTriggerEnter on '{}': objectsToDelete[{}] is not set", gameObject().name, i);
    }
    if (selfDestroy)
        world().destroy(gameObject());
}

} // namespace hari::world
