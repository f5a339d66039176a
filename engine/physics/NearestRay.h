#pragma once

#include "engine/physics/QueryFilter.h"

#include <btBulletCollisionCommon.h>

namespace hari {

struct ColliderProxy;

/// The nearest collider along a segment. Bullet's broad phase proposes the candidates; exact
/// ray tests of the box, sphere and capsule shapes decide, several times cheaper than Bullet's
/// general convex ray cast. A collider the segment starts inside is not hit.
class NearestRay final : public btBroadphaseRayCallback {
public:
    NearestRay(const btVector3& from, const btVector3& to, const QueryFilter& filter);

    /// Tests one candidate of the broad phase.
    bool process(const btBroadphaseProxy* proxy) override;

    /// The collider hit, or null.
    const ColliderProxy* hit = nullptr;
    /// Where along the segment, 0 at its start and 1 at its end.
    btScalar fraction = 1.0f;
    /// Unit surface normal at the hit, in world space.
    btVector3 normal{0.0f, 0.0f, 0.0f};

private:
    btVector3 from;
    btVector3 to;
    QueryFilter filter;
};

} // namespace hari
