#pragma once

#include "engine/core/Math.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace hari {

class CharacterCapsule;
class Collider;
class GameObject;
class ObjectHost;

/// The physics layer of a world, on Bullet: colliders, bodies and character capsules stepped
/// together, with trigger and collision events delivered after each step, and ray, line and
/// sphere queries. Colliders join while they are enabled on an active object.
class PhysicsWorld {
public:
    explicit PhysicsWorld(ObjectHost& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Acceleration of dynamic bodies that use gravity, units per second squared.
    math::Vec3 gravity() const;
    void setGravity(const math::Vec3& acceleration);

    /// Marks the start of a physics step, before the components' onPhysicsStep.
    void beginStep();
    /// Advances the simulation by one physics step of `dt` seconds: moved objects carry their
    /// colliders along, dynamic bodies move and write their pose back, then the step's trigger
    /// and collision calls go out in scene order.
    void step(float dt);
    /// The time the caller's code runs for: the physics step during a step, the frame otherwise.
    float stepTime() const;

    /// The nearest collider along a ray from `origin` in `direction` within `maxDistance`.
    /// A collider the ray starts inside is not hit.
    std::optional<RaycastHit> raycast(const math::Vec3& origin, const math::Vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      const QueryFilter& filter = {}) const;
    /// The nearest collider on the segment from `from` to `to`.
    std::optional<RaycastHit> linecast(const math::Vec3& from, const math::Vec3& to,
                                       const QueryFilter& filter = {}) const;
    /// Every collider overlapping the sphere, in scene order of their objects, then component order.
    std::vector<Collider*> overlapSphere(const math::Vec3& center, float radius, const QueryFilter& filter = {}) const;

    /// Number of colliders in the world.
    std::size_t colliderCount() const;

    /// Registers a collider that became enabled on an active object.
    void add(Collider& collider);
    /// Unregisters a collider that is being disabled, deactivated or destroyed.
    void remove(Collider& collider);
    /// Re-sorts the colliders of `object` and its children after a body on it came or went.
    void bodyChanged(GameObject& object);
    /// CharacterCapsule::move.
    int moveCapsule(CharacterCapsule& capsule, const math::Vec3& offset);

private:
    struct Impl;

    ObjectHost& world;
    std::unique_ptr<Impl> impl;
};

} // namespace hari
