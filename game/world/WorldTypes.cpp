#include "game/world/WorldTypes.h"

#include "engine/reflect/TypeInfo.h"
#include "game/world/TriggerAnimSound.h"
#include "game/world/TriggerSound.h"
#include "game/world/destroyOnTriggerEnter.h"
#include "game/world/playAnimationOnTriggerEnter.h"
#include "game/world/setParentOnTriggerEnter.h"

namespace hari::world {

void registerWorldTypes() {
    TypeRegistry& r = types();
    r.add<TriggerSound>("TriggerSound");
    r.add<TriggerAnimSound>("TriggerAnimSound");
    r.add<destroyOnTriggerEnter>("destroyOnTriggerEnter");
    r.add<setParentOnTriggerEnter>("setParentOnTriggerEnter");
    r.add<playAnimationOnTriggerEnter>("playAnimationOnTriggerEnter");
}

} // namespace hari::world
