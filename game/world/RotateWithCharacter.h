#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// Turns its object toward another object's position on the ground plane, each time Rotation
/// is called.
class RotateWithCharacter final : public Component {
public:
    /// Object turned toward; the scene must set it.
    Ref<GameObject> cameraTransform;
    /// Turning rate, per second.
    float rotationSpeed = 10.0f;

    /// Turns part of the way toward `cameraTransform`, by linear interpolation.
    void Rotation();

    static void describe(TypeBuilder<RotateWithCharacter>& t) {
        t.field("cameraTransform", &RotateWithCharacter::cameraTransform)
            .field("rotationSpeed", &RotateWithCharacter::rotationSpeed)
            .operation("Rotation", &RotateWithCharacter::Rotation);
    }
};

} // namespace hari::world
