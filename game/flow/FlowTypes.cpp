#include "game/flow/FlowTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/flow/GameController.h"

namespace hari::flow {

void registerFlowTypes() {
    TypeRegistry& r = types();
    r.add<GameController>("GameController");
}

} // namespace hari::flow
