#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace hari::combat {

/// Flies its object along a direction of its own frame, as projectiles do.
class MoveObject final : public Component {
public:
    /// Units per second.
    float speed = 20.0f;
    /// Direction of travel in the object's own frame.
    math::Vec3 relativeDirection{0.0f, 0.0f, 1.0f};

    /// Moves by the turned direction × speed × frame time.
    void onUpdate() override;

    static void describe(TypeBuilder<MoveObject>& t) {
        t.field("speed", &MoveObject::speed).field("relativeDirection", &MoveObject::relativeDirection);
    }
};

} // namespace hari::combat
