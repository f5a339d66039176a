#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// A floating apparition: drifts back and forth along its own axes, reversing every
/// `duration` seconds, until the player touches its trigger volume; then it stays still.
class UpDownHilang final : public Component {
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
    /// A collider tagged "Player" stops the drift for good.
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<UpDownHilang>& t) {
        t.field("moveX", &UpDownHilang::moveX)
            .field("moveY", &UpDownHilang::moveY)
            .field("moveZ", &UpDownHilang::moveZ)
            .field("wait", &UpDownHilang::wait)
            .field("duration", &UpDownHilang::duration);
    }
};

} // namespace hari::world
