#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::flow {

/// Keeps the current player character and lives on across scene loads.
class GameController final : public Component {
public:
    /// The live player character.
    Ref<GameObject> currentPlayer;
    /// Keeps the controller's root object alive when the scene is replaced.
    bool dontDestroyOnLoad = true;

    /// Marks the root object to survive scene loads when `dontDestroyOnLoad` is set.
    void onCreate() override;

    static void describe(TypeBuilder<GameController>& t) {
        t.field("currentPlayer", &GameController::currentPlayer)
            .field("dontDestroyOnLoad", &GameController::dontDestroyOnLoad);
    }
};

} // namespace hari::flow
