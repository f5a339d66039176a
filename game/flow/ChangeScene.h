#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::flow {

/// Loads `teleportToMap` ten seconds of game time after it starts, or at once on request.
class ChangeScene final : public Component {
public:
    /// Scene to load.
    std::string teleportToMap = "MainMenu";

    /// Starts the countdown.
    void onStart() override;
    /// Loads the scene now.
    void ChangeMap();

    static void describe(TypeBuilder<ChangeScene>& t) {
        t.field("teleportToMap", &ChangeScene::teleportToMap).operation("ChangeMap", &ChangeScene::ChangeMap);
    }

private:
    Routine loadSceneAfterDelay();
};

/// Loads `teleportToMap` on request.
class ReloadScene final : public Component {
public:
    /// Scene to load.
    std::string teleportToMap = "Menu";

    /// Loads the scene now.
    void ChangeMap();

    static void describe(TypeBuilder<ReloadScene>& t) {
        t.field("teleportToMap", &ReloadScene::teleportToMap).operation("ChangeMap", &ReloadScene::ChangeMap);
    }
};

} // namespace hari::flow
