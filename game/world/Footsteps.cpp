#include "game/world/Footsteps.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

#include "engine/physics/QueryFilter.h"

#include <algorithm>
#include <cmath>

namespace hari::world {

namespace {

// The walker's position may be its feet or its middle: the ray starts above either and
// reaches a little below the feet.
constexpr float rayStart = 1.0f;
constexpr float rayLength = 1.4f;
// A move longer than this in one frame is a teleport, not a walk.
constexpr float longestStep = 2.0f;

} // namespace

void Footsteps::onUpdate() {
    if (!walker)
        if (GameObject* player = world().findWithTag("Player"))
            walker = Ref<GameObject>(player);
    if (!walker)
        return;
    const math::Vec3 at = walker->position();
    const float moved = glm::length(math::Vec2(at.x - last.x, at.z - last.z));
    const bool walked = placed && moved < longestStep;
    last = at;
    placed = true;
    math::Vec3 feet;
    const AssetName<AssetKind::Sound>* sound = floorSound(feet);
    if (!sound || !walked) {
        // The first step after a landing or a stop comes half a stride in.
        travelled = stride / 2.0f;
        return;
    }
    travelled += moved;
    if (travelled < stride)
        return;
    travelled = std::fmod(travelled, std::max(stride, 0.01f));
    world().audio().playClipAtPoint(*sound, feet, volume);
}

const AssetName<AssetKind::Sound>* Footsteps::floorSound(math::Vec3& feet) const {
    QueryFilter filter;
    filter.hitTriggers = false;
    filter.ignore = &*walker;
    const auto hit = world().physics().raycast(walker->position() + math::up * rayStart, -math::up, rayLength, filter);
    if (!hit || !hit->gameObject)
        return nullptr;
    feet = hit->point;
    // A floor's collider and its picture may sit on an object and its child.
    const MeshRenderer* floor = hit->gameObject->getComponent<MeshRenderer>();
    for (const Ref<GameObject>& child : hit->gameObject->children())
        if (!floor && child)
            floor = child->getComponent<MeshRenderer>();
    if (floor)
        for (const FootstepSurface& surface : surfaces)
            if (surface.material == floor->material.name)
                return &surface.sound;
    return &defaultStep;
}

} // namespace hari::world
