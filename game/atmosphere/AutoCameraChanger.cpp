#include "game/atmosphere/AutoCameraChanger.h"

#include "game/atmosphere/CameraRange.h"

namespace hari::atmosphere {

void AutoCameraChanger::onStart() {
    // The fog needs no camera, so it takes effect even when the camera step finds none.
    setFogEnd(*this, 19.0f);
    setFarClip(*this, targetCamera, 20.0f);
}

} // namespace hari::atmosphere
