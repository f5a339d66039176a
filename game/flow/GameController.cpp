#include "game/flow/GameController.h"

namespace hari::flow {

void GameController::onCreate() {
    // Only ever switched on: other components of the same root may have asked for it too.
    if (dontDestroyOnLoad)
        gameObject().root().dontDestroyOnLoad = true;
}

} // namespace hari::flow
