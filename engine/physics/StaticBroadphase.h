#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace hari {

/// Bullet's tree broad phase, except that a static collider enters the tree of fixed bounds at
/// once and is tested only against the moving ones. Bullet puts every new collider among the
/// moving ones and tests it against all others, so a few thousand static colliders in one
/// place cost a test of every pair of them, and two static colliders never meet anyway.
class StaticBroadphase final : public btDbvtBroadphase {
public:
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
};

} // namespace hari
