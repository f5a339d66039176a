#include "game/world/Summon.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "game/shared/Switch.h"

#include <algorithm>

namespace hari::world {
namespace {

// Uniform in volume: points of the enclosing cube outside the sphere are drawn again.
math::Vec3 insideUnitSphere(Random& random) {
    for (;;) {
        const math::Vec3 r(random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f));
        if (glm::dot(r, r) <= 1.0f)
            return r;
    }
}

bool inScene(const World& world, const GameObject& object) {
    const auto& objects = world.objects();
    return std::any_of(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == &object; });
}

} // namespace

void Summon::SpawnObjectNearPlayer() {
    if (!shared::requireObject(*this, "objectPrefab", objectPrefab))
        return;
    const math::Vec3 r = insideUnitSphere(world().random);
    const math::Vec3 p = gameObject().position();
    const math::Vec3 spot(p.x + r.x * spawnDistance, 0.0f, p.z + r.z * spawnDistance);
    world().instantiate(*objectPrefab, spot, math::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Summon::DestroySpawnObject() {
    if (!shared::requireObject(*this, "objectPrefab", objectPrefab))
        return;
    // Destroying a template would spoil every later copy of it; nothing of it is on screen.
    if (!inScene(world(), *objectPrefab)) {
        log::warning(
            "Summon on '{}': objectPrefab '{}' is an object template, not a scene object; nothing is destroyed",
            gameObject().name, objectPrefab->name);
        return;
    }
    world().destroy(*objectPrefab, destroyDelay);
}

} // namespace hari::world
