#pragma once

namespace hari {

class World;

/// The physics layer of a world: colliders, bodies and character capsules stepped together,
/// with trigger and collision events delivered after each step.
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Advances the simulation by one physics step of `dt` seconds and delivers its events.
    void step(float dt);

private:
    World& world;
};

} // namespace hari
