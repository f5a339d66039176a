#include "engine/physics/PhysicsWorld.h"

namespace hari {

PhysicsWorld::PhysicsWorld(World& world) : world(world) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float) { (void)world; }

} // namespace hari
