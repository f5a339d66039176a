#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace hari {
class Component;
}

namespace hari::atmosphere {

/// The camera a range component adjusts: `target`, or the scene's main camera when it is unset
/// (kept in `target`). Null, with an error naming `owner`, when there is neither.
Camera* rangeCamera(Component& owner, Ref<Camera>& target);

/// Sets the far clipping distance of the camera `rangeCamera` finds, if any.
void setFarClip(Component& owner, Ref<Camera>& target, float distance);

/// True when the scene's fog is in linear mode.
bool linearFog(const Component& owner);

/// Sets the scene's fog end distance.
void setFogEnd(Component& owner, float distance);

} // namespace hari::atmosphere
