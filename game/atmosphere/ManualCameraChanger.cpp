/*
 * Sets the fog end and the camera's far plane as a pair at start, or neither when no camera is
 * found.
 */
#include "game/atmosphere/ManualCameraChanger.h"

#include "engine/World.h"
#include "game/atmosphere/CameraRange.h"

namespace hari::atmosphere {

void ManualCameraChanger::onStart() {
    if (!linearFog(*this))
        return;
    Camera* camera = rangeCamera(*this, targetCamera);
    if (!camera)
        return;
    switch (world().prefs().getInt(quality, 0)) {
    case 1:
        // Linear fog is complete at its end, so a far plane one unit beyond it clips only what the
        // fog already covers.
        setFogEnd(*this, 19.0f);
        camera->farClip = 20.0f;
        break;
    case 4:
        setFogEnd(*this, 49.0f);
        camera->farClip = 50.0f;
        break;
    default:
        setFogEnd(*this, 39.0f);
        camera->farClip = 40.0f;
        break;
    }
}

} // namespace hari::atmosphere
