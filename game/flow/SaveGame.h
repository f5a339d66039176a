#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace hari::flow {

/// Makes its scene the saved one ("sceneName") as it starts and again on request; the request
/// also shows an interstitial advertisement.
class SaveGame final : public Component {
public:
    /// Saves the scene name.
    void onStart() override;
    /// Saves the scene name and shows an interstitial.
    void Save();

    static void describe(TypeBuilder<SaveGame>& t) { t.operation("Save", &SaveGame::Save); }

private:
    void saveSceneName();
};

} // namespace hari::flow
