#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// Turns its object, every frame, toward the heading of a camera on the ground plane.
class RotateWithCamera final : public Component {
public:
    /// Camera whose heading is followed; the scene must set it.
    Ref<GameObject> cameraTransform;
    /// Turning rate, per second.
    float rotationSpeed = 10.0f;

    /// Turns part of the way toward the camera's heading.
    void onUpdate() override;

    static void describe(TypeBuilder<RotateWithCamera>& t) {
        t.field("cameraTransform", &RotateWithCamera::cameraTransform)
            .field("rotationSpeed", &RotateWithCamera::rotationSpeed);
    }
};

} // namespace hari::world
