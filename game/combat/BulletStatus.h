#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::combat {

/// A hit volume: lives `duration` seconds and damages the first character of the opposing
/// side it enters, or stops at a wall. The object must carry a PhysicsBody and a collider.
class BulletStatus final : public Component {
public:
    /// The volume's own damage.
    int damage = 5;
    /// Lifetime in seconds.
    float duration = 1.5f;
    /// Template spawned at the volume on every hit; optional.
    Ref<GameObject> hitEffect;
    /// Makes the character hit flinch.
    bool flinchTarget = false;
    /// Keeps the volume after a hit.
    bool penetrate = false;
    /// Side of the attacker: "Player" or "Enemy".
    std::string shooterTag = "Player";
    /// Damage dealt; set by the attacker at spawn.
    int totalDamage = 0;

    /// Schedules the end of the volume and makes its body kinematic and its collider a trigger.
    void onStart() override;
    /// Hits an opposing character or a wall.
    void onTriggerEnter(Collider& other) override;

    /// What an attacker does to the copy it spawned: its side and its attack value.
    void Setting(int atk, const std::string& tag);

    static void describe(TypeBuilder<BulletStatus>& t) {
        t.field("damage", &BulletStatus::damage)
            .field("duration", &BulletStatus::duration)
            .field("hitEffect", &BulletStatus::hitEffect)
            .field("flinchTarget", &BulletStatus::flinchTarget)
            .field("penetrate", &BulletStatus::penetrate)
            .field("shooterTag", &BulletStatus::shooterTag)
            .field("totalDamage", &BulletStatus::totalDamage);
    }

private:
    bool opposes(const std::string& tag) const;
    void hitCharacter(GameObject& target);
    void hitWall();
    void spawnHitEffect();
    void end();

    /// Set once a non-penetrating volume has hit: it is gone at the end of the frame and must
    /// not hit again in a later physics step of the same frame.
    bool spent = false;
};

} // namespace hari::combat
