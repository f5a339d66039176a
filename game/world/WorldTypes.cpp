/*
 * Fills the type registry returned by types() with this namespace's component classes, one add
 * call per class. Each call ties a class to a string spelled exactly like it. The function keeps
 * no state and reads nothing back from the registry, so a further component needs its header
 * included here and an add call of its own.
 */
#include "game/world/WorldTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/world/AutomaticDoor.h"
#include "game/world/DestroyObjectC.h"
#include "game/world/DoorTrigger.h"
#include "game/world/FollowPlayerController.h"
#include "game/world/Footsteps.h"
#include "game/world/GhostMode.h"
#include "game/world/GhostModePC.h"
#include "game/world/Hantumati.h"
#include "game/world/Hilang.h"
#include "game/world/HilangOtomatis.h"
#include "game/world/Item.h"
#include "game/world/Kontrol.h"
#include "game/world/Lenyap.h"
#include "game/world/Lenyapmusuh.h"
#include "game/world/LookAtPlayer.h"
#include "game/world/Muncul.h"
#include "game/world/Ngilang.h"
#include "game/world/OneShotSound.h"
#include "game/world/Pintu.h"
#include "game/world/PlaceOnMarker.h"
#include "game/world/RigidbodyFollower.h"
#include "game/world/RotateObjectAxisSelector.h"
#include "game/world/RotateWithCamera.h"
#include "game/world/RotateWithCharacter.h"
#include "game/world/SemiAutomaticDoor.h"
#include "game/world/SetActivePintu.h"
#include "game/world/Summon.h"
#include "game/world/TrainGateAutoController.h"
#include "game/world/TriggerAnimSound.h"
#include "game/world/TriggerSound.h"
#include "game/world/UpDownHilang.h"
#include "game/world/UpDownObjectC.h"
#include "game/world/autoDoorSlide.h"
#include "game/world/destroyOnTriggerEnter.h"
#include "game/world/playAnimationOnTriggerEnter.h"
#include "game/world/setParentOnTriggerEnter.h"

namespace hari::world {

// The strings are independent of the C++ identifiers: renaming a class leaves its string as it
// was, and the compiler does not check that the two agree.
void registerWorldTypes() {
    TypeRegistry& r = types();
    r.add<TriggerSound>("TriggerSound");
    r.add<OneShotSound>("OneShotSound");
    r.add<Footsteps>("Footsteps");
    r.add<TriggerAnimSound>("TriggerAnimSound");
    r.add<destroyOnTriggerEnter>("destroyOnTriggerEnter");
    r.add<setParentOnTriggerEnter>("setParentOnTriggerEnter");
    r.add<playAnimationOnTriggerEnter>("playAnimationOnTriggerEnter");
    r.add<FollowPlayerController>("FollowPlayerController");
    r.add<RigidbodyFollower>("RigidbodyFollower");
    r.add<LookAtPlayer>("LookAtPlayer");
    r.add<RotateWithCamera>("RotateWithCamera");
    // Has no per-frame update, unlike RotateWithCamera; it turns only when its described operation
    // "Rotation" is called.
    r.add<RotateWithCharacter>("RotateWithCharacter");
    r.add<RotateObjectAxisSelector>("RotateObjectAxisSelector");
    r.add<UpDownObjectC>("UpDownObjectC");
    r.add<MoveObjectToPosition>("MoveObjectToPosition");
    r.add<SpawnPointCar>("SpawnPointCar");
    r.add<DestroyObjectC>("DestroyObjectC");
    r.add<Hantumati>("Hantumati");
    r.add<GhostMode>("GhostMode");
    r.add<GhostModePC>("GhostModePC");
    r.add<Hilang>("Hilang");
    r.add<HilangOtomatis>("HilangOtomatis");
    r.add<Lenyap>("Lenyap");
    r.add<Lenyapmusuh>("Lenyapmusuh");
    r.add<Ngilang>("Ngilang");
    r.add<Muncul>("Muncul");
    r.add<Kontrol>("Kontrol");
    // Moves through driftBackAndForth, which is declared beside UpDownObjectC, so a change to that
    // helper affects this type too.
    r.add<UpDownHilang>("UpDownHilang");
    r.add<Summon>("Summon");
    r.add<Item>("Item");
    r.add<autoDoorSlide>("autoDoorSlide");
    r.add<AutomaticDoor>("AutomaticDoor");
    r.add<DoorTrigger>("DoorTrigger");
    // The base SwingDoor has no entry of its own: its pure virtual ActorEnterOnTrigger makes it
    // abstract. Its fields and operations reach this type through describeDoor.
    r.add<SemiAutomaticDoor>("SemiAutomaticDoor");
    r.add<TrainGateAutoController>("TrainGateAutoController");
    r.add<Pintu>("Pintu");
    r.add<SetActivePintu>("SetActivePintu");
}

} // namespace hari::world
