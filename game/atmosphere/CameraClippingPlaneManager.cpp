/*
 * Picks the camera's far clipping distance once at scene start, from the stored quality level.
 */
#include "game/atmosphere/CameraClippingPlaneManager.h"

#include "engine/World.h"
#include "game/atmosphere/CameraRange.h"

namespace hari::atmosphere {

void CameraClippingPlaneManager::onStart() {
    Camera* camera = rangeCamera(*this, targetCamera);
    if (!camera)
        return;
    // A missing key reads as 0, so the camera then draws to 40.
    switch (world().prefs().getInt(prefs, 0)) {
    case 1: camera->farClip = 20.0f; break;
    case 0: camera->farClip = 40.0f; break;
    case 4: camera->farClip = 60.0f; break;
    default: break;
    }
}

} // namespace hari::atmosphere
