/*
 * Enters the event components in the one registry that `types()` returns, pairing each class with
 * a string name. A new component of this kind needs its own line here, under a name no other entry
 * uses. `Goal` has no entry because it is not a component: it describes itself through a
 * `RecordBuilder` as part of `Tujuan`.
 */
#include "game/events/EventsTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/events/AnimateText.h"
#include "game/events/Dialog.h"
#include "game/events/Dialogue.h"
#include "game/events/Dialogues.h"
#include "game/events/EventActivator.h"
#include "game/events/EventSetting.h"
#include "game/events/FadeImage.h"
#include "game/events/MoveImage.h"
#include "game/events/MovingLookingEvent.h"
#include "game/events/PlayerActivateEvent.h"
#include "game/events/ReloadScene.h"
#include "game/events/SetTujuan.h"
#include "game/events/ShakeScreen.h"
#include "game/events/SpawnCondition.h"
#include "game/events/SpawnConditionBool.h"
#include "game/events/Tujuan.h"

namespace hari::events {

void registerEventsTypes() {
    TypeRegistry& r = types();
    r.add<Dialog>("Dialog");
    r.add<Dialogue>("Dialogue");
    r.add<Dialogues>("Dialogues");
    r.add<EventActivator>("EventActivator");
    r.add<EventSetting>("EventSetting");
    r.add<PlayerActivateEvent>("PlayerActivateEvent");
    r.add<SpawnCondition>("SpawnCondition");
    r.add<SpawnConditionBool>("SpawnConditionBool");
    r.add<AnimateText>("AnimateText");
    r.add<MovingLookingEvent>("MovingLookingEvent");
    r.add<MoveImage>("MoveImage");
    r.add<FadeImage>("FadeImage");
    r.add<ShakeScreen>("ShakeScreen");
    // Unlike its neighbours this name carries a prefix, so the plain "ReloadScene" is not the name
    // of this class.
    r.add<ReloadScene>("events.ReloadScene");
    r.add<Tujuan>("Tujuan");
    r.add<SetTujuan>("SetTujuan");
}

} // namespace hari::events
