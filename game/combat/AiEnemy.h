#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/CharacterCapsule.h"
#include "game/combat/AIState.h"
#include "game/combat/AttackSetting.h"
#include "game/combat/Status.h"

namespace hari::combat {

/// Makes a character an enemy: it finds the player within a detection sphere (much wider once
/// hurt), walks straight at it, stops at striking distance and attacks with an AttackSetting
/// for as long as the player stays close. A flinch pushes it back and cancels the attack being
/// wound up; beyond lostSight it gives up and idles. It needs a Status and a CharacterCapsule
/// on its object, and holds still while the events freeze play.
class AiEnemy final : public Component {
public:
    /// The attack template, the point it is spawned at and the delays around the spawn.
    AttackSetting attack;
    /// Striking distance.
    float approachDistance = 2.0f;
    /// Search radius while unhurt; also the distance at which an idle enemy wakes.
    float detectRange = 15.0f;
    /// Chase distance beyond which it idles; also widens the search when hurt.
    float lostSight = 40.0f;
    /// Walking speed, units per second.
    float speed = 4.0f;
    /// The player being chased.
    Ref<GameObject> followTarget;
    /// Set by a flinch; aborts the attack being wound up.
    bool cancelAttack = false;
    /// Current state.
    AIState followState = AIState::Moving;

    /// Tags the object "Enemy", takes its Status and capsule, and gives it an attack point
    /// when the scene left none.
    void onStart() override;
    /// Flinches, chases, stops and attacks.
    void onUpdate() override;
    /// An attack cut short by deactivation must not hold the enemy once it is active again.
    void onDisable() override;

    /// The timed attack: wind-up, hit volume, recovery, then CheckDistance.
    Routine Attack();
    /// After an attack: strike again when the player is still within reach, else chase or idle.
    void CheckDistance();
    /// Points followTarget at the nearest object tagged "Player" within the search radius; keeps
    /// the old target when there is none.
    void FindClosestEnemy();
    /// The target's position at the enemy's own height; only while there is a target.
    math::Vec3 GetDestination() const;

    /// An attack sequence holds the enemy.
    bool isAttacking() const { return attacking; }
    /// Horizontal distance to followTarget, as of the last active frame.
    float targetDistance() const { return distance; }

    static void describe(TypeBuilder<AiEnemy>& t) {
        t.field("attack", &AiEnemy::attack)
            .field("approachDistance", &AiEnemy::approachDistance)
            .field("detectRange", &AiEnemy::detectRange)
            .field("lostSight", &AiEnemy::lostSight)
            .field("speed", &AiEnemy::speed)
            .field("followTarget", &AiEnemy::followTarget)
            .field("cancelAttack", &AiEnemy::cancelAttack)
            .view("attacking", [](const AiEnemy& e) { return e.attacking; })
            .field("followState", &AiEnemy::followState)
            .view("distance", [](const AiEnemy& e) { return e.distance; })
            .view("c", [](const AiEnemy& e) { return e.c; })
            .operation("Attack", &AiEnemy::Attack)
            .operation("CheckDistance", &AiEnemy::CheckDistance)
            .operation("FindClosestEnemy", &AiEnemy::FindClosestEnemy);
    }

private:
    bool holdsStill() const;
    void flinchBack(float dt);
    void idle();
    void pause();
    void chase(float dt);
    void faceTarget();
    void spawnHit();
    void setMoving(bool moving);
    Animator* animator() const;

    bool attacking = false;
    float distance = 0.0f;
    /// Sent as "Combo"; nothing changes it.
    int c = 0;
    Ref<Status> status;
    Ref<CharacterCapsule> capsule;
};

} // namespace hari::combat
