#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/physics/Collider.h"

namespace hari {

/// A character's upright collision capsule, moved by offsets rather than forces: move() slides
/// along what it runs into, steps up ledges no higher than `stepOffset`, will not climb slopes
/// steeper than `slopeLimit` degrees and reports every contact to the CapsuleHitListener
/// components of its object. It is itself a collider: queries, trigger volumes and other
/// capsules see it.
class CharacterCapsule final : public Collider {
public:
    /// Bit of collisionFlags: touched on the sides.
    static constexpr int sides = 1;
    /// Bit of collisionFlags: touched above.
    static constexpr int above = 2;
    /// Bit of collisionFlags: touched below, standing on something.
    static constexpr int below = 4;

    /// Radius before the object's larger sideways scale.
    float radius = 0.5f;
    /// Total height, caps included.
    float height = 2.0f;
    /// Steepest ground, in degrees, the capsule walks up.
    float slopeLimit = 45.0f;
    /// Highest ledge it steps up onto while standing.
    float stepOffset = 0.3f;

    /// Velocity achieved by the last move, units per second.
    math::Vec3 velocity{0.0f};
    /// The last move ended standing on something.
    bool isGrounded = false;
    /// Sides touched by the last move.
    int collisionFlags = 0;

    /// Moves by `offset` (world units) with collision; returns the sides touched.
    int move(const math::Vec3& offset);

    /// The upright capsule scaled by the object's scale.
    ColliderShape worldShape() const override;

    static void describe(TypeBuilder<CharacterCapsule>& t) {
        t.field("center", &CharacterCapsule::center)
            .field("radius", &CharacterCapsule::radius)
            .field("height", &CharacterCapsule::height)
            .field("slopeLimit", &CharacterCapsule::slopeLimit)
            .field("stepOffset", &CharacterCapsule::stepOffset)
            .view("velocity", &CharacterCapsule::velocity)
            .view("isGrounded", [](const CharacterCapsule& c) { return c.isGrounded; })
            .view("collisionFlags", [](const CharacterCapsule& c) { return c.collisionFlags; })
            .check("radius", [](const CharacterCapsule& c) { return positive(c.radius); })
            .check("height", [](const CharacterCapsule& c) { return positive(c.height); })
            .check("slopeLimit", [](const CharacterCapsule& c) { return checkSlopeLimit(c.slopeLimit); })
            .check("stepOffset", [](const CharacterCapsule& c) { return checkStepOffset(c.stepOffset); });
    }

private:
    static std::string checkSlopeLimit(float degrees);
    static std::string checkStepOffset(float offset);
};

} // namespace hari
