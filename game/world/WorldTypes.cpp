#include "game/world/WorldTypes.h"

#include "engine/reflect/TypeInfo.h"
#include "game/world/DestroyObjectC.h"
#include "game/world/FollowPlayerController.h"
#include "game/world/LookAtPlayer.h"
#include "game/world/PlaceOnMarker.h"
#include "game/world/RigidbodyFollower.h"
#include "game/world/RotateObjectAxisSelector.h"
#include "game/world/RotateWithCamera.h"
#include "game/world/RotateWithCharacter.h"
#include "game/world/TriggerAnimSound.h"
#include "game/world/TriggerSound.h"
#include "game/world/UpDownObjectC.h"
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
    r.add<FollowPlayerController>("FollowPlayerController");
    r.add<RigidbodyFollower>("RigidbodyFollower");
    r.add<LookAtPlayer>("LookAtPlayer");
    r.add<RotateWithCamera>("RotateWithCamera");
    r.add<RotateWithCharacter>("RotateWithCharacter");
    r.add<RotateObjectAxisSelector>("RotateObjectAxisSelector");
    r.add<UpDownObjectC>("UpDownObjectC");
    r.add<MoveObjectToPosition>("MoveObjectToPosition");
    r.add<SpawnPointCar>("SpawnPointCar");
    r.add<DestroyObjectC>("DestroyObjectC");
}

} // namespace hari::world
