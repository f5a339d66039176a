/*
 * Hands registration to one function per area of the game, starting with the kits. It has to run
 * before a scene that names these types is loaded. A new area needs its own call here to be
 * included.
 */
#include "game/GameTypes.h"

#include "game/atmosphere/AtmosphereTypes.h"
#include "game/combat/CombatTypes.h"
#include "game/events/EventsTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/progress/ProgressTypes.h"
#include "game/progression/ProgressionTypes.h"
#include "game/wardrobe/WardrobeTypes.h"
#include "game/world/WorldTypes.h"
#include "kits/KitTypes.h"

namespace hari::game {

void registerGameTypes() {
    kits::registerKitTypes();
    progress::registerProgressTypes();
    flow::registerFlowTypes();
    combat::registerCombatTypes();
    events::registerEventsTypes();
    world::registerWorldTypes();
    wardrobe::registerWardrobeTypes();
    atmosphere::registerAtmosphereTypes();
    progression::registerProgressionTypes();
}

} // namespace hari::game
