/*
 * Runs an enemy as a state machine stepped once per frame. An update handles a flinch first, then
 * anything that holds the enemy still, then refreshes the target and its distance and runs the
 * current state. Chasing starts the timed attack on arrival, and the attack itself picks what
 * follows, which may be another strike. `attacking` keeps a second attack and the state handlers
 * out while one runs, and `cancelAttack` carries a flinch from the update into the waiting attack.
 */
#include "game/combat/AiEnemy.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/combat/BulletStatus.h"
#include "game/events/EventFreeze.h"
#include "kits/menu/MusicManager.h"

#include <cassert>
#include <cmath>
#include <limits>

namespace hari::combat {

namespace {

constexpr float flinchPushSpeed = 4.3f;
// A player this much higher or lower does not wake an idle enemy.
constexpr float wakeHeight = 4.0f;
// Added to the hurt search radius on top of lostSight.
constexpr float hurtSearchMargin = 5.0f;

} // namespace

void AiEnemy::onStart() {
    GameObject& self = gameObject();
    self.tag = "Enemy";
    status = self.getComponent<Status>();
    capsule = self.getComponent<CharacterCapsule>();
    if (!status || !capsule) {
        log::error("AiEnemy on '{}': the enemy has no {}", self.id, status ? "CharacterCapsule" : "Status");
        setEnabled(false);
    }
    // Placed on the enemy itself, not at the world origin, so that hits start from the enemy
    // wherever the scene put it.
    if (!attack.attackPoint)
        attack.attackPoint = world().createObject("attackPoint", &self);
}

void AiEnemy::onUpdate() {
    if (!status || !capsule)
        return;
    // The fight cue plays while an enemy chases, strikes or reels, and hands back once none does.
    if (followTarget && followState != AIState::Idle)
        if (kits::MusicManager* music = kits::MusicManager::instance(world()))
            music->holdFight();
    const float dt = world().time.deltaTime;
    // Tested before holdsStill(), which is true during an attack; the other way round a flinch
    // could never cancel a wind-up.
    if (status->flinch) {
        flinchBack(dt);
        return;
    }
    if (holdsStill()) {
        setMoving(false);
        return;
    }
    FindClosestEnemy();
    if (!followTarget)
        return;
    // GetDestination() levels the height, so this is a horizontal distance: an offset of (3, 5, 4)
    // gives 5.
    distance = glm::distance(gameObject().position(), GetDestination());
    switch (followState) {
    case AIState::Idle: idle(); break;
    case AIState::Pausing: pause(); break;
    case AIState::Moving: chase(dt); break;
    }
}

void AiEnemy::onDisable() {
    // Acts only when the object itself went inactive during an attack; disabling just the
    // component leaves the attack state untouched.
    if (gameObject().activeInHierarchy() || !attacking)
        return;
    // Left set, the flag would keep holdsStill() true and make Attack() refuse every new start.
    attacking = false;
    followState = AIState::Moving;
}

Routine AiEnemy::Attack() {
    // Forgets flinches from before this attack, so that only one during the wind-up can abort it.
    cancelAttack = false;
    if (!status || attacking)
        co_return;
    if (status->flinch || status->freeze) {
        // Refused while standing at the player; the next active frame strikes afresh.
        followState = AIState::Moving;
        co_return;
    }
    attacking = true;
    if (Animator* a = animator()) {
        a->setBool("Moving", false);
        a->setInteger("Combo", c);
        a->setTrigger("Attack");
    }
    co_await seconds(attack.preAttackDelay);
    // Read once, after the wind-up: with a delay of 0.3 s, a flinch at 0.2 s prevents the hit,
    // while one during the recovery comes too late.
    if (cancelAttack) {
        attacking = false;
        followState = AIState::Moving;
        co_return;
    }
    spawnHit();
    co_await seconds(attack.attackDelay);
    // Cleared before CheckDistance(), which may start the next Attack(), and that one refuses
    // while the flag is set.
    attacking = false;
    CheckDistance();
}

void AiEnemy::CheckDistance() {
    // An event freeze also ends in Idle, so the enemy must pass the wake test in idle() before it
    // chases again.
    if (!followTarget || events::EventFreeze::of(world()).active()) {
        followState = AIState::Idle;
        setMoving(false);
        return;
    }
    if (glm::distance(gameObject().position(), followTarget->position()) <= approachDistance) {
        faceTarget();
        startRoutine(Attack());
    } else {
        followState = AIState::Moving;
    }
}

void AiEnemy::FindClosestEnemy() {
    GameObject& self = gameObject();
    float radius = detectRange;
    // With the default ranges a hurt enemy searches 15 + 40 + 5 = 60 units, an unhurt one 15.
    if (status && status->health < status->maxHealth)
        radius += lostSight + hurtSearchMargin;
    const math::Vec3 here = self.position();
    GameObject* closest = nullptr;
    float closestSquared = std::numeric_limits<float>::infinity();
    for (Collider* collider : world().physics().overlapSphere(here, radius, {.ignore = &self})) {
        GameObject& candidate = collider->gameObject();
        if (candidate.tag != "Player")
            continue;
        const math::Vec3 offset = candidate.position() - here;
        const float squared = glm::dot(offset, offset);
        // Squared lengths order the same way as lengths and save the root; on a tie the first one
        // found stays.
        if (squared < closestSquared) {
            closest = &candidate;
            closestSquared = squared;
        }
    }
    // Keeping the old target lets a chase outlast the search radius; chase() ends it at lostSight.
    if (closest)
        followTarget = closest;
}

math::Vec3 AiEnemy::GetDestination() const {
    assert(followTarget && "GetDestination needs a target");
    math::Vec3 destination = followTarget->position();
    destination.y = gameObject().position().y;
    return destination;
}

// Uses `status` without a test, so call it only after onUpdate() has checked it.
bool AiEnemy::holdsStill() const {
    return status->dead || status->freeze || world().time.timeScale == 0.0f ||
           events::EventFreeze::of(world()).active() || attacking;
}

void AiEnemy::flinchBack(float dt) {
    cancelAttack = true;
    capsule->move(-gameObject().forward() * flinchPushSpeed * dt);
    // Once the flinch is over, the enemy closes in again and strikes afresh, whatever it was doing
    // before.
    followState = AIState::Moving;
}

void AiEnemy::idle() {
    const float height = std::abs(gameObject().position().y - followTarget->position().y);
    // Lost health wakes the enemy at any distance or height. Unhurt, with a player 10 units away
    // but 5 higher, it stays idle.
    if ((distance < detectRange && height <= wakeHeight) || status->maxHealth - status->health >= 1)
        followState = AIState::Moving;
}

void AiEnemy::pause() {
    setMoving(false);
    faceTarget();
    if (distance > approachDistance)
        followState = AIState::Moving;
}

void AiEnemy::chase(float dt) {
    setMoving(true);
    if (distance <= approachDistance) {
        // Set before the attack starts, because a refused Attack() puts the state back to Moving
        // and that must last.
        followState = AIState::Pausing;
        startRoutine(Attack());
        return;
    }
    if (distance >= lostSight) {
        followState = AIState::Idle;
        setMoving(false);
        return;
    }
    // The step follows the facing left by the previous frame, since the turn comes after it.
    capsule->move(gameObject().forward() * speed * dt);
    faceTarget();
}

void AiEnemy::faceTarget() {
    GameObject& self = gameObject();
    const math::Vec3 target = followTarget->position();
    // Aims at the enemy's own height, so it turns without tilting toward a higher or lower player.
    self.lookAt({target.x, self.position().y, target.z});
}

void AiEnemy::spawnHit() {
    GameObject& self = gameObject();
    if (!attack.attackPrefab) {
        log::error("AiEnemy on '{}': attack.attackPrefab is not set", self.id);
        return;
    }
    const GameObject& point = attack.attackPoint ? *attack.attackPoint : self;
    GameObject& hit = world().instantiate(*attack.attackPrefab, point.position(), point.rotation());
    auto* bullet = hit.getComponent<BulletStatus>();
    if (!bullet) {
        log::error("AiEnemy on '{}': the attack template '{}' has no BulletStatus", self.id, attack.attackPrefab->name);
        return;
    }
    bullet->shooterTag = "Enemy";
    // An attack value of 10 with the volume's default damage of 5 deals 15.
    bullet->totalDamage = status->attack + bullet->damage;
}

void AiEnemy::setMoving(bool moving) {
    if (Animator* a = animator())
        a->setBool("Moving", moving);
}

// Null without a Status or when its animator is unset, so callers test the result.
Animator* AiEnemy::animator() const { return status ? status->animator.get() : nullptr; }

} // namespace hari::combat
