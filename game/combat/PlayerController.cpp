/*
 * Each frame onUpdate follows one path: missing parts, a freeze or a flinch end it early;
 * otherwise it reads the axes, may start an attack and hands a camera-relative direction to the
 * motor. Attacks run beside it as routines. Attacking holds onAttack until the character is
 * released, while MeleeDash only raises meleefwd and leaves the moving to onUpdate. The combo
 * index c and nextFire carry over from one attack to the next.
 */
#include "game/combat/PlayerController.h"

#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/combat/BulletStatus.h"
#include "game/combat/CharMotor.h"
#include "game/combat/Status.h"
#include "game/events/EventFreeze.h"

#include <limits>

namespace hari::combat {

namespace {

// Over the 0.2 s flinch of Status this pushes the character back about 4.3 × 0.2 = 0.86 units.
constexpr float flinchSpeed = 4.3f;
constexpr float dashSpeed = 5.0f;
// With dashSpeed this gives a dash of about 5.0 × 0.15 = 0.75 units.
constexpr float dashSeconds = 0.15f;
/// Longer than this after the last attack released the character, the combo starts over.
constexpr float comboLapse = 0.5f;
constexpr float emptyAttackWait = 0.01f;

// The length test keeps a zero vector from being divided by 0, which would spread NaN into the
// motor's direction.
math::Vec3 normalisedOrZero(const math::Vec3& v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : math::Vec3(0.0f);
}

Animator* animatorOf(const Status* status) { return status ? status->animator.get() : nullptr; }

void setBool(Animator* animator, const char* name, bool value) {
    if (animator)
        animator->setBool(name, value);
}

} // namespace

void PlayerController::describe(TypeBuilder<PlayerController>& t) {
    using P = PlayerController;
    t.view("motor", [](const P& p) { return FieldCodec<Ref<CharMotor>>::write(p.motor); })
        .view("moveHorizontal", [](const P& p) { return p.moveHorizontal; })
        .view("moveVertical", [](const P& p) { return p.moveVertical; })
        .field("autoLockTarget", &P::autoLockTarget)
        .field("attack", &P::attack)
        .field("whileAttack", &P::whileAttack)
        .view("nextFire", [](const P& p) { return p.nextFire; })
        .view("meleefwd", [](const P& p) { return p.meleefwd; })
        .field("cannotAttack", &P::cannotAttack)
        .field("combatMode", &P::combatMode)
        .view("c", [](const P& p) { return p.c; })
        .field("onAttack", &P::onAttack);
}

void PlayerController::onCreate() {
    GameObject& self = gameObject();
    motor = self.getComponent<CharMotor>();
    self.tag = "Player";
    // spawnHitVolume takes the position and rotation of each hit volume from this point.
    if (!attack.attackPoint) {
        GameObject& point = world().createObject("AttackPoint");
        point.setParent(&self, true);
        attack.attackPoint = &point;
    }
    // The flag is read only here; changing it later does not reach the animator.
    if (!combatMode)
        return;
    // Status takes the object's own animator only when it starts, after this.
    Animator* animator = animatorOf(self.getComponent<Status>());
    if (!animator)
        animator = self.getComponent<Animator>();
    setBool(animator, "CombatMode", true);
}

void PlayerController::onUpdate() {
    GameObject& self = gameObject();
    Status* status = self.getComponent<Status>();
    CharacterCapsule* capsule = self.getComponent<CharacterCapsule>();
    if (!status || !capsule || !motor) {
        reportMissingParts();
        return;
    }
    Animator* animator = animatorOf(status);
    // Set before the early returns below, so the animator still learns of a landing while the
    // character is frozen or flinching.
    setBool(animator, "Midair", !motor->grounded);
    // Tested before the flinch, so a frozen character is not pushed back either. The motor keeps
    // its last input, so the direction has to be cleared here.
    if (frozen(*status)) {
        motor->inputMoveDirection = math::Vec3(0.0f);
        setBool(animator, "Moving", false);
        return;
    }
    const float dt = world().time.deltaTime;
    if (status->flinch) {
        capsule->move(-self.forward() * flinchSpeed * dt);
        return;
    }
    if (meleefwd)
        capsule->move(self.forward() * dashSpeed * dt);
    readMovement(animator);
    if (attackAllowed())
        startAttack();
    const math::Vec3 direction = cameraRelativeDirection();
    face(direction);
    const Input& input = world().input;
    // The animation fires once per press and only on the ground, whereas the motor is given the
    // held state of the button.
    if (motor->grounded && input.getButtonDown("Jump") && animator)
        animator->setTrigger("Jump");
    motor->inputMoveDirection = direction;
    motor->inputJump = input.getButton("Jump");
}

// Only a time scale of exactly 0 counts as a pause; at 0.5 the player keeps control.
bool PlayerController::frozen(const Status& status) const {
    return status.dead || status.freeze || world().time.timeScale == 0.0f || events::EventFreeze::of(world()).active();
}

void PlayerController::readMovement(Animator* animator) {
    const Input& input = world().input;
    // The raw axes decide whether the character moves and getAxis supplies the amounts. Once both
    // raw axes are 0, or an attack holds the character, the amounts drop to 0 at once.
    const bool moving = !onAttack && (input.getAxisRaw("Horizontal") != 0.0f || input.getAxisRaw("Vertical") != 0.0f);
    moveHorizontal = moving ? input.getAxis("Horizontal") : 0.0f;
    moveVertical = moving ? input.getAxis("Vertical") : 0.0f;
    setBool(animator, "Moving", moving);
}

bool PlayerController::attackAllowed() const {
    return world().input.getButton("Fire1") && !onAttack && world().time.time > nextFire && !cannotAttack;
}

void PlayerController::startAttack() {
    if (autoLockTarget.enable)
        LockOnEnemy();
    // Must come before Attacking starts, which passes c to the animator. With nextFire at 10.4, an
    // attack at 10.8 continues the combo and one at 11.0 starts again from 0.
    if (world().time.time > nextFire + comboLapse)
        c = 0;
    startRoutine(Attacking());
}

math::Vec3 PlayerController::cameraRelativeDirection() {
    const Camera* camera = world().mainCamera();
    if (!camera) {
        if (!reportedMissingCamera)
            log::error("PlayerController on '{}': the scene has no main camera to walk relative to", gameObject().name);
        reportedMissingCamera = true;
        return math::Vec3(0.0f);
    }
    math::Vec3 f = camera->gameObject().forward();
    // Dropping the height keeps walking level however far the camera is tilted. A camera looking
    // straight down leaves no forward direction, and the result is then zero.
    f.y = 0.0f;
    f = normalisedOrZero(f);
    // A quarter turn of f in the ground plane: forward (0, 0, 1) gives right (1, 0, 0).
    const math::Vec3 right(f.z, 0.0f, -f.x);
    // Normalising makes a diagonal no faster than a straight walk; it also means that a
    // half-pushed axis still gives full length.
    return normalisedOrZero(f * moveVertical + right * moveHorizontal);
}

void PlayerController::face(const math::Vec3& direction) {
    const bool input = moveHorizontal != 0.0f || moveVertical != 0.0f;
    // Without input the character keeps its last facing. The length test covers input that yields
    // no direction, as when there is no camera.
    if (input && glm::dot(direction, direction) >= 1e-10f)
        gameObject().setRotation(math::lookRotation(direction));
}

void PlayerController::LockOnEnemy() {
    GameObject& self = gameObject();
    const math::Vec3 position = self.position();
    // The sphere lies ahead of the character: with range 4 and radius 3 it spans 1 to 7 units
    // along the forward axis.
    const math::Vec3 centre = position + self.forward() * autoLockTarget.lockOnRange;
    autoLockTarget.lockTarget = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (Collider* collider : world().physics().overlapSphere(centre, autoLockTarget.radius)) {
        GameObject& other = collider->gameObject();
        if (other.tag != "Enemy")
            continue;
        const math::Vec3 offset = other.position() - position;
        // Squared distance is enough for finding the nearest. It is measured from the character,
        // not from the centre of the sphere.
        const float distance = glm::dot(offset, offset);
        if (distance < best) {
            best = distance;
            // target outlives a search that finds nobody, while lockTarget is cleared at the start
            // of each search.
            autoLockTarget.target = &other;
            autoLockTarget.lockTarget = &other;
        }
    }
    if (GameObject* found = autoLockTarget.lockTarget.get()) {
        const math::Vec3 enemy = found->position();
        // Aiming at the character's own height turns it without tilting it toward a higher or
        // lower enemy.
        self.lookAt({enemy.x, position.y, enemy.z});
    }
}

Routine PlayerController::Attacking() {
    // Without a template the attack ends before touching onAttack, nextFire or c, so the character
    // is never held.
    if (!attack.attackPrefab) {
        co_await seconds(emptyAttackWait);
        co_return;
    }
    Ref<Status> status = gameObject().getComponent<Status>();
    onAttack = true;
    if (Animator* animator = animatorOf(status.get())) {
        animator->setInteger("Combo", c);
        animator->setTrigger("Attack");
    }
    if (whileAttack == WhileAtk::MeleeFwd)
        startRoutine(MeleeDash());
    co_await seconds(attack.preAttackDelay);
    // Counted from the end of the wind-up: a hit at 10.0 with an attackDelay of 0.4 allows the
    // next attack after 10.4, about when onAttack is released.
    nextFire = static_cast<float>(world().time.time) + attack.attackDelay;
    spawnHitVolume(status.get());
    co_await seconds(attack.attackDelay);
    // With maxCombo 3, c goes 0, 1, 2; the attack at 2 fails this test, waits lastComboDelay as
    // well and returns to 0.
    if (c < attack.maxCombo - 1) {
        ++c;
        onAttack = false;
        co_return;
    }
    co_await seconds(attack.lastComboDelay);
    c = 0;
    onAttack = false;
}

Routine PlayerController::MeleeDash() {
    meleefwd = true;
    co_await seconds(dashSeconds);
    meleefwd = false;
}

void PlayerController::spawnHitVolume(const Status* status) {
    // Either may have been destroyed during the wind-up; the attack still runs its course so
    // the character is released.
    GameObject* point = attack.attackPoint.get();
    if (!attack.attackPrefab || !point) {
        log::warning("PlayerController on '{}': the attack template or attack point is gone, no hit volume",
                     gameObject().name);
        return;
    }
    GameObject& copy = world().instantiate(*attack.attackPrefab, point->position(), point->rotation());
    if (auto* bullet = copy.getComponent<BulletStatus>()) {
        bullet->shooterTag = "Player";
        // An attack value of 5 and a template damage of 10 give 15; a missing Status adds 0.
        bullet->totalDamage = (status ? status->attack : 0) + bullet->damage;
    }
}

void PlayerController::reportMissingParts() {
    if (!reportedMissingParts)
        log::error("PlayerController on '{}' needs Status, CharMotor and CharacterCapsule on its object",
                   gameObject().name);
    reportedMissingParts = true;
}

} // namespace hari::combat
