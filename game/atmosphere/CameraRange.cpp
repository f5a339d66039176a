/*
 * Shared helpers through which the range components reach the camera and the scene's fog settings.
 */
#include "game/atmosphere/CameraRange.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hari::atmosphere {

Camera* rangeCamera(Component& owner, Ref<Camera>& target) {
    if (!target)
        target = owner.world().mainCamera();
    // Checked again because the scene may have no main camera either. A camera found above stays
    // in the caller's field, so later calls reuse it without another lookup.
    if (!target)
        log::error("{} on '{}': targetCamera is not set and the scene has no main camera", owner.type().name,
                   owner.gameObject().name);
    return target.get();
}

void setFarClip(Component& owner, Ref<Camera>& target, float distance) {
    if (Camera* camera = rangeCamera(owner, target))
        camera->farClip = distance;
}

bool linearFog(const Component& owner) { return owner.world().render.fog.mode == FogMode::Linear; }

void setFogEnd(Component& owner, float distance) { owner.world().render.fog.end = distance; }

} // namespace hari::atmosphere
