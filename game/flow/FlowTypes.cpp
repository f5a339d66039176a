#include "game/flow/FlowTypes.h"

#include "engine/reflect/TypeInfo.h"
#include "game/flow/GameController.h"

namespace hari::flow {

void registerFlowTypes() {
    TypeRegistry& r = types();
    r.add<GameController>("GameController");
}

} // namespace hari::flow
