#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace hari {
class GameObject;
}

namespace hari::world {

/// One frame of a back-and-forth drift: moves `self` by the velocity (moveX, moveY, moveZ)
/// along its own axes for `dt`, and reverses the velocity once `wait` has reached `duration`.
void driftBackAndForth(GameObject& self, float dt, float& moveX, float& moveY, float& moveZ, float& wait,
                       float duration);

/// Moves its object back and forth along a fixed vector of its own axes, reversing every
/// `duration` seconds.
class UpDownObjectC final : public Component {
public:
    /// Velocity along the object's own axes, units per second.
    float moveX = 0.0f;
    float moveY = 5.0f;
    float moveZ = 0.0f;
    /// Time since the last reversal, seconds.
    float wait = 0.0f;
    /// Time between reversals, seconds.
    float duration = 1.0f;

    /// Moves by the velocity × frame time, then reverses when the leg is over.
    void onUpdate() override;

    static void describe(TypeBuilder<UpDownObjectC>& t) {
        t.field("moveX", &UpDownObjectC::moveX)
            .field("moveY", &UpDownObjectC::moveY)
            .field("moveZ", &UpDownObjectC::moveZ)
            .field("wait", &UpDownObjectC::wait)
            .field("duration", &UpDownObjectC::duration);
    }
};

} // namespace hari::world
