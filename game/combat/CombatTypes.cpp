/*
 * Adds the fighting components to the registry that types() returns, each under a string equal to
 * its class name. Every add call takes the component class as its template argument, which is why
 * the component headers are included here.
 */
#include "game/combat/CombatTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/combat/AiEnemy.h"
#include "game/combat/BulletStatus.h"
#include "game/combat/ChangeMaterial.h"
#include "game/combat/CharMotor.h"
#include "game/combat/Death.h"
#include "game/combat/DestroyObject.h"
#include "game/combat/EnemyHud.h"
#include "game/combat/HealingItem.h"
#include "game/combat/HealthBar.h"
#include "game/combat/HitFlash.h"
#include "game/combat/MoveObject.h"
#include "game/combat/OrbitCamera.h"
#include "game/combat/PlayerController.h"
#include "game/combat/RotateObject.h"
#include "game/combat/SetParent.h"
#include "game/combat/Status.h"
#include "game/combat/WeaponTrail.h"

namespace hari::combat {

void registerCombatTypes() {
    // The string is written apart from the class, so renaming a class leaves its registered name
    // as it was. Settings records such as LockOn, described through a RecordBuilder, get no entry
    // here.
    TypeRegistry& r = types();
    r.add<Status>("Status");
    r.add<BulletStatus>("BulletStatus");
    r.add<MoveObject>("MoveObject");
    r.add<HealingItem>("HealingItem");
    r.add<HealthBar>("HealthBar");
    r.add<Death>("Death");
    r.add<DestroyObject>("DestroyObject");
    r.add<ChangeMaterial>("ChangeMaterial");
    r.add<CharMotor>("CharMotor");
    r.add<AiEnemy>("AiEnemy");
    r.add<PlayerController>("PlayerController");
    r.add<WeaponTrail>("WeaponTrail");
    r.add<OrbitCamera>("OrbitCamera");
    r.add<RotateObject>("RotateObject");
    r.add<SetParent>("SetParent");
    r.add<HitFlash>("HitFlash");
    r.add<EnemyHud>("EnemyHud");
}

} // namespace hari::combat
