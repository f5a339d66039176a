/*
 * Builds sort keys for colliders: the constructor records each requested object's index in the
 * world's list, and of() pairs that index with the collider's position among its object's
 * components. The indices are a snapshot, so later changes to the world's list do not reach them.
 */
#include "engine/physics/SceneOrder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <limits>

namespace hari {

namespace {
constexpr std::size_t last = std::numeric_limits<std::size_t>::max();
}

SceneOrder::SceneOrder(const ObjectHost& world, const std::vector<const GameObject*>& objects) {
    for (const GameObject* object : objects)
        ranks.emplace(object, last);
    std::size_t found = 0;
    const auto& all = world.objects();
    // Stops once each distinct object is ranked; one not in the world keeps `last`.
    for (std::size_t i = 0; i < all.size() && found < ranks.size(); ++i)
        if (auto it = ranks.find(all[i].get()); it != ranks.end()) {
            it->second = i;
            ++found;
        }
}

std::pair<std::size_t, std::size_t> SceneOrder::of(const Collider* collider) const {
    if (!collider)
        return {last, last};
    auto it = ranks.find(&collider->gameObject());
    if (it == ranks.end())
        return {last, last};
    const auto& parts = collider->gameObject().components();
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].get() == collider)
            return {it->second, i};
    return {it->second, last};
}

} // namespace hari
