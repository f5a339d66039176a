#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace hari::flow {

/// Saves the scene name and the player's position, and restores both when its scene starts:
/// the saved scene is loaded first when another one is playing.
class SaveLoadManager final : public Component {
public:
    /// The player character whose position is saved and restored.
    Ref<GameObject> player;

    /// Restores the saved game when one is stored.
    void onStart() override;
    /// Saves "sceneName" and "PlayerPosX/Y/Z", durable at once.
    void SaveGame();
    /// Restores the saved scene and position.
    void LoadGame();
    /// Deletes every key of the store, settings included.
    void ClearSave();

    static void describe(TypeBuilder<SaveLoadManager>& t) {
        t.field("player", &SaveLoadManager::player)
            .operation("SaveGame", &SaveLoadManager::SaveGame)
            .operation("LoadGame", &SaveLoadManager::LoadGame)
            .operation("ClearSave", &SaveLoadManager::ClearSave);
    }

private:
    /// Waits one frame, then places the player at `savedPosition`.
    Routine WaitForSceneLoad(math::Vec3 savedPosition);
};

} // namespace hari::flow
