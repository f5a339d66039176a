#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace hari::combat {

/// Turns its object about its own axes at constant angular speeds.
class RotateObject final : public Component {
public:
    /// Degrees per second about the object's own X axis.
    float rotateX = 0.0f;
    /// Degrees per second about the object's own Y axis.
    float rotateY = 5.0f;
    /// Degrees per second about the object's own Z axis.
    float rotateZ = 0.0f;

    /// Turns by the speeds × the frame's game time.
    void onUpdate() override;

    static void describe(TypeBuilder<RotateObject>& t) {
        t.field("rotateX", &RotateObject::rotateX)
            .field("rotateY", &RotateObject::rotateY)
            .field("rotateZ", &RotateObject::rotateZ);
    }
};

} // namespace hari::combat
