#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace hari {

/// A sphere, or a capsule along its object's up axis, on a bone of a body, which the BoneSprings
/// above it keep their chains out of. It is no physics collider: nothing else meets it, so a
/// skirt's hips or a jacket's back cost the character's movement nothing.
class BoneCollider final : public Component {
public:
    /// Centre in the object's own space.
    math::Vec3 center{0.0f};
    /// Radius in world units.
    float radius = 0.1f;
    /// Length of the capsule's straight middle in world units; 0 makes a sphere.
    float length = 0.0f;

    /// `point` moved out of the shape grown by `margin`, along the shortest way; itself when it
    /// is outside already.
    math::Vec3 pushOut(const math::Vec3& point, float margin) const;

    static void describe(TypeBuilder<BoneCollider>& t) {
        t.field("center", &BoneCollider::center)
            .field("radius", &BoneCollider::radius)
            .field("length", &BoneCollider::length)
            .check("radius", [](const BoneCollider& c) { return c.radius > 0.0f ? "" : "must be above 0"; })
            .check("length", [](const BoneCollider& c) { return c.length >= 0.0f ? "" : "must not be negative"; });
    }
};

} // namespace hari
