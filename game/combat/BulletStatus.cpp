/*
 * Turns a spawned object into a timed hit. Start prepares its physics and schedules its removal;
 * after that, the tag of whatever enters decides between a character hit, a wall hit and nothing.
 * Both kinds of hit finish in end() unless the volume penetrates, and `spent` then shuts out later
 * entries.
 */
#include "game/combat/BulletStatus.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "game/combat/Status.h"

namespace hari::combat {

void BulletStatus::onStart() {
    GameObject& self = gameObject();
    // Scheduled before the component checks, so a volume lacking a body or collider still
    // disappears.
    world().destroy(self, duration);
    if (auto* body = self.getComponent<PhysicsBody>())
        body->isKinematic = true;
    else
        log::error("BulletStatus on '{}': the hit volume has no PhysicsBody", self.id);
    if (auto* collider = self.getComponent<Collider>())
        collider->isTrigger = true;
    else
        log::error("BulletStatus on '{}': the hit volume has no collider", self.id);
}

void BulletStatus::onTriggerEnter(Collider& other) {
    if (spent)
        return;
    GameObject& target = other.gameObject();
    if (opposes(target.tag))
        hitCharacter(target);
    else if (target.tag == "Wall")
        hitWall();
}

void BulletStatus::Setting(int atk, const std::string& tag) {
    shooterTag = tag;
    // Computed afresh from `damage`, so a repeated call does not add up.
    totalDamage = atk + damage;
}

bool BulletStatus::opposes(const std::string& tag) const {
    // Any other pairing is false, so a volume ignores its own side.
    return (shooterTag == "Player" && tag == "Enemy") || (shooterTag == "Enemy" && tag == "Player");
}

void BulletStatus::hitWall() {
    spawnHitEffect();
    if (!penetrate)
        end();
}

void BulletStatus::hitCharacter(GameObject& target) {
    auto* status = target.getComponent<Status>();
    if (!status) {
        log::error("BulletStatus on '{}': '{}' is tagged {} but has no Status", gameObject().id, target.id, target.tag);
        return;
    }
    status->OnDamage(totalDamage);
    spawnHitEffect();
    if (flinchTarget)
        status->Flinch();
    if (!penetrate)
        end();
}

void BulletStatus::spawnHitEffect() {
    if (hitEffect)
        world().instantiate(*hitEffect, gameObject().position(), gameObject().rotation());
}

void BulletStatus::end() {
    spent = true;
    world().destroy(gameObject());
}

} // namespace hari::combat
