#include "kits/KitTypes.h"

#include "engine/core/TypeInfo.h"
#include "kits/controller/MessageLine.h"
#include "kits/controller/ThirdPersonCharacter.h"
#include "kits/menu/PauseController.h"

namespace hari::kits {

void registerKitTypes() {
    TypeRegistry& r = types();
    r.add<ThirdPersonCharacter>("ThirdPersonCharacter");
    r.add<MessageLine>("MessageLine");
    r.add<PauseController>("PauseController");
}

} // namespace hari::kits
