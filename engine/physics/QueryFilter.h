#pragma once

namespace hari {

class GameObject;

/// What a ray, line or sphere query leaves out.
struct QueryFilter {
    /// Trigger volumes count as hits unless cleared.
    bool hitTriggers = true;
    /// Colliders of this object are passed over (the caster's own, usually).
    const GameObject* ignore = nullptr;
};

} // namespace hari
