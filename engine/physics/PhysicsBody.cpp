/*
 * Reports a body's enabling and disabling to the physics world, which rebuilds the colliders
 * inside its object, and keeps no pose of its own: position and rotation go straight to the
 * object.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace hari {

void PhysicsBody::onEnable() { services().physics.bodyChanged(gameObject()); }

void PhysicsBody::onDisable() { services().physics.bodyChanged(gameObject()); }

math::Vec3 PhysicsBody::position() const { return gameObject().position(); }

void PhysicsBody::setPosition(const math::Vec3& world) { gameObject().setPosition(world); }

math::Quat PhysicsBody::rotation() const { return gameObject().rotation(); }

void PhysicsBody::setRotation(const math::Quat& world) { gameObject().setRotation(world); }

} // namespace hari
