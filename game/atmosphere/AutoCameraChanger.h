#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"

#include <string>

namespace hari::atmosphere {

/// Sets the shortest range, fog end 19 and far clipping distance 20, when the scene starts,
/// whatever the stored level and the fog mode.
class AutoCameraChanger final : public Component {
public:
    /// Camera to adjust; the main camera when unset.
    Ref<Camera> targetCamera;

    /// Applies the shortest range.
    void onStart() override;

    static void describe(TypeBuilder<AutoCameraChanger>& t) {
        t.field("targetCamera", &AutoCameraChanger::targetCamera);
    }
};

} // namespace hari::atmosphere
