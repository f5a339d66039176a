#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/combat/AttackSetting.h"
#include "game/combat/LockOn.h"

#include <array>
#include <string_view>

namespace hari {
class Animator;
} // namespace hari

namespace hari::combat {

class CharMotor;
class Status;

/// What the body does while an attack runs.
enum class WhileAtk { MeleeFwd, Immobile };

/// Turns the player's input into walking, facing, jumping and combo attacks of the player
/// character. Walking and jumping go through the CharMotor of its object; the knock-back of a
/// flinch and the forward dash of an attack move the CharacterCapsule directly. The character
/// object also carries the Status whose animator receives "Midair", "Moving", "CombatMode",
/// "Combo", "Attack" and "Jump".
class PlayerController final : public Component {
public:
    /// Lock-on settings and the enemy last found.
    LockOn autoLockTarget;
    /// The attack template, attack point, delays and combo length.
    AttackSetting attack;
    /// Dash forward during each attack, or stand still.
    WhileAtk whileAttack = WhileAtk::MeleeFwd;
    /// No attack starts while it holds.
    bool cannotAttack = false;
    /// Puts the animator in combat stance when the controller is created.
    bool combatMode = false;
    /// True while an attack holds the character.
    bool onAttack = false;

    /// Takes the motor, tags the object "Player", makes an attack point when the scene gave
    /// none, and sets the combat stance.
    void onCreate() override;
    /// Reads input and drives the motor, the facing and the attacks.
    void onUpdate() override;

    static void describe(TypeBuilder<PlayerController>& t);

private:
    bool frozen(const Status& status) const;
    void readMovement(Animator* animator);
    bool attackAllowed() const;
    void startAttack();
    math::Vec3 cameraRelativeDirection();
    void face(const math::Vec3& direction);
    /// Turns toward the nearest enemy in the lock-on sphere.
    void LockOnEnemy();
    /// One attack of the combo: animation, wind-up, hit volume, release.
    Routine Attacking();
    /// The short forward slide at the start of an attack.
    Routine MeleeDash();
    void spawnHitVolume(const Status* status);
    /// Reports once that the object lacks a part the controller needs.
    void reportMissingParts();

    Ref<CharMotor> motor;
    float moveHorizontal = 0.0f;
    float moveVertical = 0.0f;
    /// Game time after which the next attack may start.
    float nextFire = 0.0f;
    /// The dash of an attack runs.
    bool meleefwd = false;
    /// Index of the next attack in the combo.
    int c = 0;
    bool reportedMissingParts = false;
    bool reportedMissingCamera = false;
};

} // namespace hari::combat

namespace hari {

template <>
struct EnumNames<combat::WhileAtk> {
    static constexpr auto names = std::to_array<std::string_view>({"MeleeFwd", "Immobile"});
};

} // namespace hari
