#pragma once

#include "engine/physics/QueryFilter.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletCollisionCommon.h>

#include <utility>
#include <vector>

namespace hari {

struct ColliderProxy;

/// The nearest collider along a segment. The broad phase's trees are walked nearest branch
/// first, passing over whatever lies beyond the best hit so far; exact ray tests of the box,
/// sphere and capsule shapes decide, several times cheaper than Bullet's general convex ray
/// cast. A collider the segment starts inside is not hit.
class NearestRay {
public:
    /// Branches still to visit, with where the segment enters them; kept by the caller so
    /// casts reuse its memory.
    using Stack = std::vector<std::pair<const btDbvtNode*, btScalar>>;

    NearestRay(const btVector3& from, const btVector3& to, const QueryFilter& filter);

    /// Looks through one tree of the broad phase.
    void search(const btDbvt& tree, Stack& stack);

    /// The collider hit, or null.
    const ColliderProxy* hit = nullptr;
    /// Where along the segment, 0 at its start and 1 at its end.
    btScalar fraction = 1.0f;
    /// Unit surface normal at the hit, in world space.
    btVector3 normal{0.0f, 0.0f, 0.0f};

private:
    bool reaches(const btDbvtVolume& volume, btScalar& entry) const;
    void test(const btBroadphaseProxy& proxy);

    btVector3 from;
    btVector3 to;
    btVector3 inverse;
    QueryFilter filter;
};

} // namespace hari
