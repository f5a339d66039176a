/*
 * Turns input into capsule moves, one motorStep at a time. Each step bends the last achieved
 * velocity toward the input, adds gravity or a jump, carries the character along with its platform
 * and then moves the capsule. The contacts of that move arrive in onCapsuleHit and supply the
 * ground normal and platform, from which the step derives the new velocity and grounded state.
 * What is stored at the end of a step feeds the next one, so the order inside motorStep matters.
 */
#include "game/combat/CharMotor.h"

#include "engine/World.h"
#include "engine/core/Log.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace hari::combat {

namespace {

using Transfer = MovementTransferOnJump;

const math::Vec3 zero(0.0f);

// Below this length a direction counts as none.
constexpr float shortest = 0.00001f;

bool isZero(const math::Vec3& v) { return glm::dot(v, v) < 1e-10f; }

math::Vec3 flat(const math::Vec3& v) { return {v.x, 0.0f, v.z}; }

math::Vec3 normalizedOrZero(const math::Vec3& v) {
    const float length = glm::length(v);
    return length > shortest ? v / length : zero;
}

// The part of `v` that lies along `onto`, which need not be unit length; a zero `onto` gives zero.
math::Vec3 project(const math::Vec3& v, const math::Vec3& onto) {
    const float square = glm::dot(onto, onto);
    return square < 1e-10f ? zero : onto * (glm::dot(v, onto) / square);
}

// Turns the direction from `a` toward `b` and blends the lengths; a zero end leaves only the blend.
math::Vec3 slerp(const math::Vec3& a, const math::Vec3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < shortest || lb < shortest)
        return glm::mix(a, b, t);
    const float angle = std::acos(std::clamp(glm::dot(a / la, b / lb), -1.0f, 1.0f));
    const float sine = std::sin(angle);
    // Parallel or opposite directions have no usable sine to divide by, so the vectors are blended
    // directly.
    if (sine < 1e-6f)
        return glm::mix(a, b, t);
    const math::Vec3 direction = (std::sin((1.0f - t) * angle) * a / la + std::sin(t * angle) * b / lb) / sine;
    return direction * glm::mix(la, lb, t);
}

// The horizontal velocity `h` turned along the ground of normal `n`, keeping its size.
math::Vec3 alongGround(const math::Vec3& h, const math::Vec3& n) {
    // With h = (5, 0, 0) and n = (-0.6, 0.8, 0) the cross products give the direction (0.8, 0.6,
    // 0), and the result is (4, 3, 0): uphill, still of length 5.
    return normalizedOrZero(glm::cross(glm::cross(math::up, h), n)) * glm::length(h);
}

glm::mat4 localToWorld(const GameObject& object) {
    const glm::mat4 placed = glm::translate(glm::mat4(1.0f), object.position()) * glm::mat4_cast(object.rotation());
    return glm::scale(placed, object.lossyScale());
}

math::Vec3 apply(const glm::mat4& m, const math::Vec3& p) { return math::Vec3(m * math::Vec4(p, 1.0f)); }

} // namespace

void CharMotor::onCreate() {
    tr = &gameObject();
    controller = gameObject().getComponent<CharacterCapsule>();
    if (!controller)
        log::error("CharMotor of '{}' needs a CharacterCapsule on its object; it will not move", gameObject().name);
}

void CharMotor::onPhysicsStep() {
    const float dt = world().physics().stepTime();
    // Comes before the motor step so that a jump or fall in this step passes on a fresh platform
    // velocity.
    trackPlatform(dt);
    if (useFixedUpdate)
        motorStep(dt);
}

void CharMotor::onUpdate() {
    if (!useFixedUpdate)
        motorStep(world().time.deltaTime);
}

// A contact where the last one was keeps the last normal, so a character standing still on an
// edge keeps a steady ground under it.
void CharMotor::onCapsuleHit(const CapsuleHit& hit) {
    // groundNormal is zeroed before each move, so among the contacts of one move the most
    // upward-facing normal wins. Contacts met while not moving down never count as ground.
    if (!(hit.normal.y > 0.0f && hit.normal.y > groundNormal.y && hit.moveDirection.y < 0.0f))
        return;
    // Compared squared: 0.001 stands for a distance of about 0.03 units.
    const math::Vec3 gap = hit.point - movement.lastHitPoint;
    groundNormal = glm::dot(gap, gap) > 0.001f || isZero(lastGroundNormal) ? hit.normal : lastGroundNormal;
    movingPlatform.hitPlatform = hit.gameObject;
    movement.hitPoint = hit.point;
    movement.frameVelocity = zero;
}

bool CharMotor::TooSteep() const {
    const CharacterCapsule* capsule = controller.get();
    // With a slope limit of 60 degrees the cosine is 0.5, so a normal with y = 0.4 is too steep
    // and one with y = 0.6 is not.
    return capsule && groundNormal.y <= std::cos(glm::radians(capsule->slopeLimit));
}

void CharMotor::SetVelocity(const math::Vec3& velocity) {
    // A grounded step would clamp upward speed to 0. Airborne, the next step keeps it up to
    // limitVelocityY: a launch at 8 with a limit of 5 goes on at 5.
    grounded = false;
    movement.velocity = velocity;
    movement.frameVelocity = zero;
    world().sendMessage(gameObject(), "OnExternalVelocity");
}

void CharMotor::trackPlatform(float dt) {
    if (!movingPlatform.enabled)
        return;
    const GameObject* platform = movingPlatform.activePlatform.get();
    if (!platform) {
        movingPlatform.platformVelocity = zero;
        return;
    }
    const glm::mat4 now = localToWorld(*platform);
    // A newly adopted platform had its matrix taken in the middle of a step, so the first pass
    // only records a clean starting point. After that, a point that moved 0.1 in 0.02 seconds
    // gives a velocity of 5.
    if (!movingPlatform.newPlatform) {
        const math::Vec3 point = movingPlatform.activeLocalPoint;
        movingPlatform.platformVelocity = (apply(now, point) - apply(movingPlatform.lastMatrix, point)) / dt;
    }
    movingPlatform.lastMatrix = now;
    movingPlatform.newPlatform = false;
}

// A step of no time moves nothing, and the achieved velocity would divide by it.
void CharMotor::motorStep(float dt) {
    CharacterCapsule* capsule = controller.get();
    if (!capsule || !tr || dt <= 0.0f)
        return;
    math::Vec3 v = movement.velocity;
    v = applyInputVelocityChange(v, dt);
    v = applyGravityAndJumping(v, dt);
    if (ridesPlatform())
        followPlatform();
    // Taken after followPlatform, so that being carried does not count as the character's own
    // speed.
    const math::Vec3 last = tr->position();
    math::Vec3 offset = v * dt;
    // Pressing a grounded character down keeps it on slopes and steps it walks down.
    const float push = std::max(capsule->stepOffset, glm::length(flat(offset)));
    if (grounded)
        offset.y -= push;
    // Cleared right before the move, so that what is found afterwards comes from this move's
    // contacts alone.
    movingPlatform.hitPlatform = nullptr;
    groundNormal = zero;
    movement.collisionFlags = capsule->move(offset);
    // Both saved values change only after the move, because onCapsuleHit compares against those of
    // the previous one.
    movement.lastHitPoint = movement.hitPoint;
    lastGroundNormal = groundNormal;
    adoptHitPlatform();
    keepAchievedVelocity(v, last, dt);
    testGround(push);
    // Last, once testGround has settled both the position and whether the character is grounded.
    if (ridesPlatform())
        rememberPlatformPlace();
}

math::Vec3 CharMotor::applyInputVelocityChange(math::Vec3 v, float dt) {
    if (!canControl)
        inputMoveDirection = zero;
    math::Vec3 desired = grounded && TooSteep() ? slidingVelocity() : desiredHorizontalVelocity();
    // The speed taken over from a platform becomes part of the target, so steering does not brake
    // it away.
    if (movingPlatform.enabled && movingPlatform.movementTransfer == Transfer::PermaTransfer) {
        desired += movement.frameVelocity;
        desired.y = 0.0f;
    }
    // In the air the vertical part is left out so it does not use up the acceleration limit;
    // applyGravityAndJumping takes it from movement.velocity again.
    if (grounded)
        desired = alongGround(desired, groundNormal);
    else
        v.y = 0.0f;
    // The largest change in this step: an acceleration of 30 over 0.02 seconds allows 0.6 units
    // per second.
    const float maxChange = (grounded ? movement.maxGroundAcceleration : movement.maxAirAcceleration) * dt;
    math::Vec3 change = desired - v;
    if (glm::dot(change, change) > maxChange * maxChange)
        change = glm::normalize(change) * maxChange;
    if (grounded) {
        v += change;
        // Walking uphill must not build up upward speed, which would lift the character off the
        // ground.
        v.y = std::min(v.y, 0.0f);
    } else if (canControl) {
        v += change;
    }
    return v;
}

math::Vec3 CharMotor::slidingVelocity() const {
    // The horizontal part of the ground normal points downhill. Pushing straight uphill with a
    // speedControl of 0.4 leaves 0.6 of slidingSpeed, so the character still slides down.
    const math::Vec3 down = normalizedOrZero(flat(groundNormal));
    const math::Vec3 along = project(inputMoveDirection, down);
    return (down + along * sliding.speedControl + (inputMoveDirection - along) * sliding.sidewaysControl) *
           sliding.slidingSpeed;
}

math::Vec3 CharMotor::desiredHorizontalVelocity() const {
    const math::Quat facing = tr->rotation();
    const math::Vec3 local = glm::inverse(facing) * inputMoveDirection;
    float speed = maxSpeedInDirection(local);
    if (grounded) {
        // The slope is read from the achieved velocity: (4, 3, 0) has a rise of 0.6, about 37
        // degrees, and going downhill gives a negative angle.
        const float rise = std::clamp(normalizedOrZero(movement.velocity).y, -1.0f, 1.0f);
        speed *= movement.slopeSpeedMultiplier.evaluate(glm::degrees(std::asin(rise)));
    }
    return facing * (local * speed);
}

// The speeds forward (or backward) and sideways are the half-axes of an ellipse.
float CharMotor::maxSpeedInDirection(const math::Vec3& local) const {
    if (isZero(local))
        return 0.0f;
    const float lengthwise = local.z > 0.0f ? movement.maxForwardSpeed : movement.maxBackwardsSpeed;
    // With 10 forward and 5 sideways the stretch is 2, and the direction (0.6, 0, 0.8) gets a
    // speed of about 6.9. The speeds act as divisors and must be above 0.
    const float stretch = lengthwise / movement.maxSidewaysSpeed;
    const math::Vec3 onCircle = normalizedOrZero({local.x, 0.0f, local.z / stretch});
    return glm::length(math::Vec3(onCircle.x, 0.0f, onCircle.z * stretch)) * movement.maxSidewaysSpeed;
}

math::Vec3 CharMotor::applyGravityAndJumping(math::Vec3 v, float dt) {
    if (freezeGravity)
        return {v.x, 0.0f, v.z};
    const float now = static_cast<float>(world().time.time);
    const bool pressed = inputJump && canControl;
    // -100 marks that no press is waiting. The time is stamped once and not renewed while the
    // button stays down: a press at 3.00 still jumps on ground at 3.15 but not at 3.25.
    if (!pressed) {
        jumping.holdingJumpButton = false;
        jumping.lastButtonDownTime = -100.0f;
    } else if (jumping.lastButtonDownTime < 0.0f) {
        jumping.lastButtonDownTime = now;
    }
    if (grounded) {
        // Gravity does not build up on the ground: each step starts from 0 or the downward speed
        // along the slope.
        v.y = std::min(0.0f, v.y) - movement.gravity * dt;
    } else {
        // The cap applies from the step after take-off, since the jump itself is added in the
        // grounded branch below.
        movement.velocity.y = std::min(movement.velocity.y, limitVelocityY);
        v.y = movement.velocity.y - movement.gravity * dt;
        // Holding the button cancels gravity along the jump for as long as it takes to rise
        // extraHeight at the take-off speed.
        if (jumping.jumping && jumping.holdingJumpButton &&
            now < jumping.lastStartTime + jumping.extraHeight / takeOffSpeed())
            v += jumping.jumpDir * movement.gravity * dt;
        v.y = std::max(v.y, -movement.maxFallSpeed);
    }
    if (grounded) {
        // A press shortly before touching the ground still counts.
        if (jumping.enabled && canControl && now - jumping.lastButtonDownTime < 0.2f)
            jump(v, now);
        else
            jumping.holdingJumpButton = false;
    }
    return v;
}

void CharMotor::jump(math::Vec3& v, float now) {
    // Cleared at once, so motorStep does not press the character back down in the same step.
    grounded = false;
    jumping.jumping = true;
    jumping.lastStartTime = now;
    jumping.lastButtonDownTime = -100.0f;
    jumping.holdingJumpButton = true;
    // An amount of 0 jumps straight up and 1 jumps along the ground normal; steep ground has its
    // own amount.
    jumping.jumpDir = slerp(math::up, groundNormal, TooSteep() ? jumping.steepPerpAmount : jumping.perpAmount);
    // Removes the gravity just added, so the take-off has its full speed: a baseHeight of 0.8
    // under a gravity of 10 gives 4.
    v.y = 0.0f;
    v += jumping.jumpDir * takeOffSpeed();
    if (transfersPlatformVelocity()) {
        movement.frameVelocity = movingPlatform.platformVelocity;
        v += movingPlatform.platformVelocity;
    }
    world().sendMessage(gameObject(), "OnJump");
}

// The speed that rises baseHeight against gravity.
float CharMotor::takeOffSpeed() const { return std::sqrt(2.0f * jumping.baseHeight * movement.gravity); }

bool CharMotor::ridesPlatform() const {
    // PermaLocked keeps carrying the character through the air; the other modes let go once it
    // leaves the ground.
    return movingPlatform.enabled && (grounded || movingPlatform.movementTransfer == Transfer::PermaLocked) &&
           movingPlatform.activePlatform;
}

bool CharMotor::transfersPlatformVelocity() const {
    const Transfer mode = movingPlatform.movementTransfer;
    return movingPlatform.enabled && (mode == Transfer::InitTransfer || mode == Transfer::PermaTransfer);
}

void CharMotor::followPlatform() {
    GameObject& platform = *movingPlatform.activePlatform;
    // Where the remembered foot point is now, minus where it was. The move goes through the
    // capsule, so it can be blocked by obstacles.
    const math::Vec3 carried =
        platform.transformPoint(movingPlatform.activeLocalPoint) - movingPlatform.activeGlobalPoint;
    if (!isZero(carried))
        controller->move(carried);
    const math::Quat turned = platform.rotation() * movingPlatform.activeLocalRotation;
    // Only the turn about the vertical axis is passed on, so a tilting platform does not tip the
    // character over.
    const float yaw = math::toEuler(turned * glm::inverse(movingPlatform.activeGlobalRotation)).y;
    if (yaw != 0.0f)
        tr->setRotation(math::angleAxis(yaw, math::up) * tr->rotation());
}

void CharMotor::adoptHitPlatform() {
    if (!movingPlatform.enabled || !movingPlatform.hitPlatform ||
        movingPlatform.activePlatform == movingPlatform.hitPlatform)
        return;
    movingPlatform.activePlatform = movingPlatform.hitPlatform;
    // Gives trackPlatform a valid matrix for the new platform instead of that of the old one.
    movingPlatform.lastMatrix = localToWorld(*movingPlatform.activePlatform);
    movingPlatform.newPlatform = true;
}

// Only progress along the requested direction counts, never more than requested: being
// pushed aside by a wall does not turn into speed.
void CharMotor::keepAchievedVelocity(const math::Vec3& requested, const math::Vec3& last, float dt) {
    const math::Vec3 h = flat(requested);
    movement.velocity = (tr->position() - last) / dt;
    if (isZero(h)) {
        movement.velocity = {0.0f, movement.velocity.y, 0.0f};
    } else {
        // A request of (4, 0, 0) that a wall turns into (1, 0, 2) has a progress of 0.25, which
        // keeps (1, 0, 0).
        const float progress = glm::dot(flat(movement.velocity), h) / glm::dot(h, h);
        movement.velocity = h * std::clamp(progress, 0.0f, 1.0f) + math::up * movement.velocity.y;
    }
    // The downward push makes a grounded character drop faster than requested, and that extra is
    // discarded. A rise that was cut short instead, as by a ceiling, ends the boost from holding
    // jump.
    if (movement.velocity.y < requested.y - 0.001f) {
        if (movement.velocity.y < 0.0f)
            movement.velocity.y = requested.y;
        else
            jumping.holdingJumpButton = false;
    }
}

void CharMotor::testGround(float push) {
    const bool standing = groundNormal.y > 0.01f;
    if (grounded && !standing) {
        grounded = false;
        if (transfersPlatformVelocity()) {
            movement.frameVelocity = movingPlatform.platformVelocity;
            movement.velocity += movingPlatform.platformVelocity;
        }
        world().sendMessage(gameObject(), "OnFall");
        // Takes back the downward push of this step, which found no ground, so the fall starts
        // without a sudden drop.
        tr->setPosition(tr->position() + math::up * push);
    } else if (!grounded && standing) {
        grounded = true;
        jumping.jumping = false;
        // Runs while newPlatform still tells whether the platform was adopted in this very move.
        subtractNewPlatformVelocity();
        world().sendMessage(gameObject(), "OnLand");
    }
}

// The foot point is the centre of the capsule's lower sphere.
void CharMotor::rememberPlatformPlace() {
    const GameObject& platform = *movingPlatform.activePlatform;
    const CharacterCapsule& capsule = *controller;
    // A centre at 1, a height of 2 and a radius of 0.5 put the point 0.5 above the object's
    // position.
    const float foot = capsule.center.y - capsule.height * 0.5f + capsule.radius;
    movingPlatform.activeGlobalPoint = tr->position() + math::up * foot;
    // The same place is kept in world and platform space; the next followPlatform reads the
    // platform's motion from their difference.
    movingPlatform.activeLocalPoint = platform.inverseTransformPoint(movingPlatform.activeGlobalPoint);
    movingPlatform.activeGlobalRotation = tr->rotation();
    movingPlatform.activeLocalRotation = glm::inverse(platform.rotation()) * movingPlatform.activeGlobalRotation;
}

// Movement on a platform is relative to it, so its velocity comes off on landing; a new
// platform's velocity is known only two physics steps later.
void CharMotor::subtractNewPlatformVelocity() {
    if (!transfersPlatformVelocity())
        return;
    if (movingPlatform.newPlatform)
        startRoutine(subtractOnceMeasured());
    else
        movement.velocity -= movingPlatform.platformVelocity;
}

Routine CharMotor::subtractOnceMeasured() {
    const Ref<GameObject> platform = movingPlatform.activePlatform;
    co_await physicsSteps(2);
    if (grounded && platform == movingPlatform.activePlatform)
        co_return;
    movement.velocity -= movingPlatform.platformVelocity;
}

} // namespace hari::combat
