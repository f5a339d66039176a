#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::atmosphere {

/// Sets the scene's sky from the stored time of day when the scene starts.
class SkyboxChanger final : public Component {
public:
    /// Sky for the morning and midday (0 and 1).
    AssetName<AssetKind::Sky> daySkybox;
    /// Sky for the late afternoon (2).
    AssetName<AssetKind::Sky> duskSkybox;
    /// Sky for the night (3).
    AssetName<AssetKind::Sky> nightSkybox;
    /// Key of the time of day.
    std::string prefs = "Time";

    /// Applies the sky of the stored time of day; any other value keeps the scene's sky.
    void onStart() override;

    static void describe(TypeBuilder<SkyboxChanger>& t) {
        t.field("daySkybox", &SkyboxChanger::daySkybox)
            .field("duskSkybox", &SkyboxChanger::duskSkybox)
            .field("nightSkybox", &SkyboxChanger::nightSkybox)
            .field("prefs", &SkyboxChanger::prefs);
    }
};

} // namespace hari::atmosphere
