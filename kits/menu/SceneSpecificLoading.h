#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/RecordBuilder.h"

#include <string>

namespace hari::kits {

/// The loading scene's picture for one target scene. Scene files write it as
/// {"sceneName": "School", "loadingImage": "SchoolPicture"}.
struct SceneSpecificLoading {
    /// Target scene this entry applies to.
    std::string sceneName;
    /// Picture shown while that target loads.
    AssetName<AssetKind::Sprite> loadingImage;

    static void describe(RecordBuilder<SceneSpecificLoading>& t) {
        t.field("sceneName", &SceneSpecificLoading::sceneName)
            .field("loadingImage", &SceneSpecificLoading::loadingImage);
    }
};

} // namespace hari::kits
