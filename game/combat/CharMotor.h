#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/CapsuleHitListener.h"
#include "engine/physics/CharacterCapsule.h"
#include "game/combat/CharacterMotorJumping.h"
#include "game/combat/CharacterMotorMovement.h"
#include "game/combat/CharacterMotorMovingPlatform.h"
#include "game/combat/CharacterMotorSliding.h"

namespace hari::combat {

/// Walks, jumps and falls a character on the CharacterCapsule of its object. Its owner sets a
/// desired world direction and whether jump is held, and reads back whether the character
/// stands on ground. The motor accelerates toward a speed that depends on the direction
/// relative to the character and on the slope, applies gravity, jumps higher while jump is held,
/// slides down ground too steep to stand on and rides what it stands on. It sends "OnJump",
/// "OnFall" (leaving the ground without a jump), "OnLand" and "OnExternalVelocity" to its
/// object.
class CharMotor final : public Component, public CapsuleHitListener {
public:
    /// Input is taken; when false the input direction is cleared and airborne steering stops.
    bool canControl = true;
    /// The motor steps with the physics steps rather than with the frames.
    bool useFixedUpdate = true;
    /// No gravity and no jumping: the vertical velocity stays 0.
    bool freezeGravity = false;
    /// Highest upward speed kept from one airborne step to the next.
    float limitVelocityY = 5.0f;
    /// Desired world-space direction, unit length or zero.
    math::Vec3 inputMoveDirection{0.0f};
    /// The jump button is held.
    bool inputJump = false;
    CharacterMotorMovement movement;
    CharacterMotorJumping jumping;
    CharacterMotorMovingPlatform movingPlatform;
    CharacterMotorSliding sliding;
    /// Standing on ground.
    bool grounded = true;
    /// Normal of the ground touched by the last move; zero when none was.
    math::Vec3 groundNormal{0.0f};

    /// Takes the own transform and capsule.
    void onCreate() override;
    /// Measures the ridden platform's velocity, then steps the motor when it follows the
    /// physics steps.
    void onPhysicsStep() override;
    /// Steps the motor when it follows the frames.
    void onUpdate() override;
    /// A contact of a move: one met moving down on an upward face may become the ground.
    void onCapsuleHit(const CapsuleHit& hit) override;

    /// From take-off to landing.
    bool IsJumping() const { return jumping.jumping; }
    /// Grounded on ground too steep to stand on, with sliding enabled.
    bool IsSliding() const { return grounded && sliding.enabled && TooSteep(); }
    /// The last move touched something above.
    bool IsTouchingCeiling() const { return (movement.collisionFlags & CharacterCapsule::above) != 0; }
    bool IsGrounded() const { return grounded; }
    /// The ground is steeper than the capsule's slope limit.
    bool TooSteep() const;
    math::Vec3 GetDirection() const { return inputMoveDirection; }
    void SetControllable(bool controllable) { canControl = controllable; }
    /// Launches the character: airborne with `velocity`, and "OnExternalVelocity" sent.
    void SetVelocity(const math::Vec3& velocity);

    static void describe(TypeBuilder<CharMotor>& t) {
        t.field("canControl", &CharMotor::canControl)
            .field("useFixedUpdate", &CharMotor::useFixedUpdate)
            .field("freezeGravity", &CharMotor::freezeGravity)
            .field("limitVelocityY", &CharMotor::limitVelocityY)
            .view("inputMoveDirection", &CharMotor::inputMoveDirection)
            .view("inputJump", &CharMotor::inputJump)
            .field("movement", &CharMotor::movement)
            .field("jumping", &CharMotor::jumping)
            .field("movingPlatform", &CharMotor::movingPlatform)
            .field("sliding", &CharMotor::sliding)
            .view("grounded", &CharMotor::grounded)
            .view("groundNormal", &CharMotor::groundNormal)
            .operation("SetControllable", &CharMotor::SetControllable);
    }

private:
    void motorStep(float dt);
    void trackPlatform(float dt);
    math::Vec3 applyInputVelocityChange(math::Vec3 v, float dt);
    math::Vec3 applyGravityAndJumping(math::Vec3 v, float dt);
    void jump(math::Vec3& v, float now);
    math::Vec3 slidingVelocity() const;
    math::Vec3 desiredHorizontalVelocity() const;
    float maxSpeedInDirection(const math::Vec3& local) const;
    float takeOffSpeed() const;
    bool ridesPlatform() const;
    bool transfersPlatformVelocity() const;
    void followPlatform();
    void adoptHitPlatform();
    void keepAchievedVelocity(const math::Vec3& requested, const math::Vec3& last, float dt);
    void testGround(float push);
    void rememberPlatformPlace();
    void subtractNewPlatformVelocity();
    Routine subtractOnceMeasured();

    math::Vec3 lastGroundNormal{0.0f};
    Ref<GameObject> tr;
    Ref<CharacterCapsule> controller;
};

} // namespace hari::combat
