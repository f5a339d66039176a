#pragma once

#include "engine/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>

namespace hari {

/// Exact times of impact of an upright capsule moving in a straight line, for the cases a
/// walking character meets most: dropping onto the top of an upright box, and moving level into
/// an upright box or capsule beside its straight side. Any other case is left unsolved for
/// Bullet's general sweep, as is a capsule that already overlaps the shape.
class CapsuleCast {
public:
    /// Whether the capsule meets the shape, or whether the case is one for Bullet.
    enum class Outcome { Miss, Hit, Unsolved };

    /// Where a hit touches.
    struct Contact {
        /// Share of the move done when the shapes touch.
        btScalar fraction = 1.0f;
        /// A point the two share at that moment.
        btVector3 point;
        /// Unit normal pointing toward the capsule.
        btVector3 normal;
    };

    /// A capsule centred on `from` moving by `delta`, its straight side `halfSegment` above and
    /// below the centre.
    CapsuleCast(const btVector3& from, const btVector3& delta, btScalar radius, btScalar halfSegment);

    /// The capsule's first touch of `shape` posed at `pose`.
    Outcome against(const ColliderShape& shape, const btTransform& pose, Contact& contact) const;

private:
    Outcome ontoBoxTop(const btVector3& half, const btVector3& o, const btVector3& d, Contact& contact) const;
    Outcome levelIntoBox(const btVector3& half, const btVector3& o, const btVector3& d, Contact& contact) const;
    Outcome levelIntoCapsule(btScalar radius, btScalar reach, const btVector3& o, const btVector3& d,
                             Contact& contact) const;

    btVector3 from;
    btVector3 delta;
    btScalar radius;
    btScalar halfSegment;
};

} // namespace hari
