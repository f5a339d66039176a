#pragma once

#include <btBulletCollisionCommon.h>

#include <optional>
#include <vector>

namespace hari {

struct ColliderProxy;

/// The character capsule's move in three passes: up (step offset and upward motion), sideways
/// (sliding along what it meets) and down (downward motion and the step taken back, landing on
/// ground found just below where that ends). A blocked sideways move is tried again with the
/// step offset and kept when it gets further and lands on walkable ground. Each pass sweeps with exact casts where
/// CapsuleCast knows the case and Bullet's convex sweep otherwise, both allowing no penetration, so the capsule never
/// sinks.
class CapsuleSweep {
public:
    /// The capsule's size and limits, in world units.
    struct Settings {
        float radius = 0.5f;
        /// Half the total height, caps included.
        float halfHeight = 1.0f;
        /// Cosine of the slope limit: ground whose normal rises at least this much is walkable.
        float walkableCos = 0.7071f;
        float stepOffset = 0.3f;
    };

    /// One contact of the move.
    struct Hit {
        const ColliderProxy* other = nullptr;
        /// The contact point in world space.
        btVector3 point;
        /// Points toward the capsule.
        btVector3 normal;
        /// Unit direction of the pass that made the contact.
        btVector3 direction;
    };

    /// Where the move ended, the sides it touched and its contacts in order.
    struct Result {
        btVector3 position;
        int flags = 0;
        std::vector<Hit> hits;
    };

    CapsuleSweep(btCollisionWorld& world, const btConvexShape& shape, const ColliderProxy& self,
                 const Settings& settings);

    /// Moves a capsule centred on `start` by `offset`; `mayStep` lets it climb ledges.
    Result move(const btVector3& start, const btVector3& offset, bool mayStep) const;

private:
    struct Attempt : Result {
        /// The down pass met something; `supportHeight` is the top of what it stands on.
        bool landed = false;
        bool landedSteep = false;
        btScalar supportHeight = 0.0f;
    };

    struct Support {
        btVector3 normal;
        btScalar height;
    };

    Attempt attempt(const btVector3& start, const btVector3& offset, float stepUp) const;
    void rise(Attempt& run, float height, bool reportCeiling) const;
    void slide(Attempt& run, btVector3 delta, float highestStep) const;
    void settle(Attempt& run, btVector3 delta) const;
    std::optional<Hit> groundWithinReach(btVector3& position) const;
    std::optional<Hit> advance(btVector3& position, btVector3& delta) const;
    btVector3 gap(const btVector3& normal) const;
    Support supportAt(const Hit& hit, const btVector3& centre) const;
    bool walkable(const btVector3& normal) const { return normal.y() >= settings.walkableCos - 1e-4f; }

    btCollisionWorld& world;
    const btConvexShape& shape;
    const ColliderProxy& self;
    Settings settings;
};

} // namespace hari
