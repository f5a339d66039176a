#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"

#include <string>

namespace hari::atmosphere {

/// Sets the fog end and the camera's far clipping distance together from the stored quality
/// level when the scene starts, if the scene's fog is linear.
class ManualCameraChanger final : public Component {
public:
    /// Camera to adjust; the main camera when unset.
    Ref<Camera> targetCamera;
    /// Key holding the quality level.
    std::string quality = "QualityLevel";

    /// Level 1 gives 19 / 20, 4 gives 49 / 50, every other level 39 / 40; other fog modes keep both.
    void onStart() override;

    static void describe(TypeBuilder<ManualCameraChanger>& t) {
        t.field("targetCamera", &ManualCameraChanger::targetCamera).field("quality", &ManualCameraChanger::quality);
    }
};

} // namespace hari::atmosphere
