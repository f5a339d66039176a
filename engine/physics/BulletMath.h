/*
 * Converts vectors, rotations and poses between the engine's math types and Bullet's component by
 * component, with no change of axes or scale.
 */
#pragma once

#include "engine/core/Math.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

// Conversions between the engine's math types and Bullet's, for the physics sources only.
namespace hari::bullet {

inline btVector3 toBt(const math::Vec3& v) { return {v.x, v.y, v.z}; }
inline math::Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const math::Quat& q) { return {q.x, q.y, q.z, q.w}; }
// The engine's quaternion is constructed with w first, Bullet's with w last; mixing them up would
// give a different rotation.
inline math::Quat fromBt(const btQuaternion& q) { return math::Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform pose(const math::Vec3& origin, const math::Quat& rotation) {
    return btTransform(toBt(rotation), toBt(origin));
}
inline btTransform pose(const btVector3& origin) { return btTransform(btQuaternion::getIdentity(), origin); }

} // namespace hari::bullet
