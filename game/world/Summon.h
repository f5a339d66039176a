#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// Drops copies of an object on the ground near its own object, and removes the original on
/// request.
class Summon final : public Component {
public:
    /// The object to copy: an object template or a scene object (required).
    Ref<GameObject> objectPrefab;
    /// Farthest horizontal distance of a copy from this object.
    float spawnDistance = 2.0f;
    /// Seconds of game time before DestroySpawnObject removes `objectPrefab`.
    float destroyDelay = 5.0f;

    /// Copies `objectPrefab` at height 0 within `spawnDistance` of this object, unrotated.
    void SpawnObjectNearPlayer();
    /// Destroys the scene object `objectPrefab` `destroyDelay` seconds later; copies stay.
    void DestroySpawnObject();

    static void describe(TypeBuilder<Summon>& t) {
        t.field("objectPrefab", &Summon::objectPrefab)
            .field("spawnDistance", &Summon::spawnDistance)
            .field("destroyDelay", &Summon::destroyDelay)
            .operation("SpawnObjectNearPlayer", &Summon::SpawnObjectNearPlayer)
            .operation("DestroySpawnObject", &Summon::DestroySpawnObject);
    }
};

} // namespace hari::world
