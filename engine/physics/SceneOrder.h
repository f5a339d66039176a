#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hari {

class Collider;
class GameObject;
class ObjectHost;

/// Where a few objects stand in the world's object list, found in one pass, so physics results
/// can be sorted by scene order and then component order.
class SceneOrder {
public:
    /// Ranks `objects` (duplicates allowed).
    SceneOrder(const ObjectHost& world, const std::vector<const GameObject*>& objects);

    /// (object position, component position) of a collider on one of the objects; anything
    /// else sorts last.
    std::pair<std::size_t, std::size_t> of(const Collider* collider) const;

private:
    std::unordered_map<const GameObject*, std::size_t> ranks;
};

} // namespace hari
