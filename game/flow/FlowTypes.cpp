#include "game/flow/FlowTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/flow/FillImageAnim.h"
#include "game/flow/GameController.h"
#include "game/flow/MenuManager.h"
#include "game/flow/Orangmati.h"
#include "game/flow/PauseMenuOptions.h"
#include "game/flow/RotationAnimation.h"
#include "game/flow/SoundOnEnable.h"

namespace hari::flow {

void registerFlowTypes() {
    TypeRegistry& r = types();
    r.add<GameController>("GameController");
    r.add<Orangmati>("Orangmati");
    r.add<FillImageAnim>("FillImageAnim");
    r.add<MenuManager>("MenuManager");
    r.add<PauseMenuOptions>("PauseMenuOptions");
    r.add<RotationAnimation>("RotationAnimation");
    r.add<SoundOnEnable>("SoundOnEnable");
}

} // namespace hari::flow
