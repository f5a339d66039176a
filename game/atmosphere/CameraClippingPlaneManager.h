#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"

#include <string>

namespace hari::atmosphere {

/// Sets the camera's far clipping distance from the stored quality level when the scene starts.
class CameraClippingPlaneManager final : public Component {
public:
    /// Camera to adjust; the main camera when unset.
    Ref<Camera> targetCamera;
    /// Key holding the quality level.
    std::string prefs = "QualityLevel";

    /// Level 1 draws to 20, 0 to 40, 4 to 60; any other level keeps the scene's distance.
    void onStart() override;

    static void describe(TypeBuilder<CameraClippingPlaneManager>& t) {
        t.field("targetCamera", &CameraClippingPlaneManager::targetCamera)
            .field("prefs", &CameraClippingPlaneManager::prefs);
    }
};

} // namespace hari::atmosphere
