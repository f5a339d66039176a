#include "game/GameTypes.h"

#include "game/combat/CombatTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/progress/ProgressTypes.h"

namespace hari::game {

void registerGameTypes() {
    progress::registerProgressTypes();
    flow::registerFlowTypes();
    combat::registerCombatTypes();
}

} // namespace hari::game
