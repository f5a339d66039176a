#include "game/combat/CombatTypes.h"

#include "engine/reflect/TypeInfo.h"
#include "game/combat/BulletStatus.h"
#include "game/combat/ChangeMaterial.h"
#include "game/combat/CharMotor.h"
#include "game/combat/Death.h"
#include "game/combat/DestroyObject.h"
#include "game/combat/HealingItem.h"
#include "game/combat/HealthBar.h"
#include "game/combat/MoveObject.h"
#include "game/combat/Status.h"

namespace hari::combat {

void registerCombatTypes() {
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
}

} // namespace hari::combat
