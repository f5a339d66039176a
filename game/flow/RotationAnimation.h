#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace hari::flow {

/// Turns an interface element continuously about its own z axis.
class RotationAnimation final : public Component {
public:
    /// Degrees per second.
    int rotationSpeed = 0;
    /// Sign of the turn; 0 becomes 1 when it starts, other values scale the speed.
    int direction = 0;
    /// Degrees turned in the last frame.
    float rotation = 0.0f;

    void onStart() override;
    void onUpdate() override;

    static void describe(TypeBuilder<RotationAnimation>& t) {
        t.field("rotationSpeed", &RotationAnimation::rotationSpeed)
            .field("direction", &RotationAnimation::direction)
            .field("rotation", &RotationAnimation::rotation);
    }
};

} // namespace hari::flow
