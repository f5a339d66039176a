#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// Spins its object about the chosen axes of its own, one spin at a time.
class RotateObjectAxisSelector final : public Component {
public:
    /// Spin speed, degrees per second.
    float rotationSpeed = 100.0f;
    /// Axes spun about.
    bool rotateX = false;
    bool rotateY = true;
    bool rotateZ = false;
    /// Start spinning when it starts.
    bool continuousRotation = true;
    /// The running spin, if any.
    RoutineHandle rotationCoroutine;

    /// Starts the spin when `continuousRotation` is set.
    void onStart() override;

    /// Starts the spin unless one is running.
    void StartRotation();
    /// Stops the running spin, if any.
    void StopRotation();
    /// Starts the spin when "Fire1" is held at that moment.
    void RotateOnFire1Press();
    /// Turns by `rotationSpeed` × `deltaTime` degrees about each selected axis.
    void RotateObject(float deltaTime);
    /// The spin: turns by the frame time every frame, until stopped.
    Routine RotateContinuously();

    static void describe(TypeBuilder<RotateObjectAxisSelector>& t) {
        t.field("rotationSpeed", &RotateObjectAxisSelector::rotationSpeed)
            .field("rotateX", &RotateObjectAxisSelector::rotateX)
            .field("rotateY", &RotateObjectAxisSelector::rotateY)
            .field("rotateZ", &RotateObjectAxisSelector::rotateZ)
            .field("continuousRotation", &RotateObjectAxisSelector::continuousRotation)
            .view("rotationCoroutine",
                  [](const RotateObjectAxisSelector& c) { return c.rotationCoroutine.isRunning(); })
            .operation("StartRotation", &RotateObjectAxisSelector::StartRotation)
            .operation("StopRotation", &RotateObjectAxisSelector::StopRotation)
            .operation("RotateOnFire1Press", &RotateObjectAxisSelector::RotateOnFire1Press)
            .operation("RotateObject", &RotateObjectAxisSelector::RotateObject);
    }
};

} // namespace hari::world
