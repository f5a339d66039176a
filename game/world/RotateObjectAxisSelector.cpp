#include "game/world/RotateObjectAxisSelector.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"

namespace hari::world {

void RotateObjectAxisSelector::onStart() {
    if (continuousRotation)
        StartRotation();
}

void RotateObjectAxisSelector::StartRotation() {
    // A spin that ended with its object's deactivation no longer counts as running, so the
    // spin can start again once the object is back.
    if (!rotationCoroutine.isRunning())
        rotationCoroutine = startRoutine(RotateContinuously());
}

void RotateObjectAxisSelector::StopRotation() {
    if (!rotationCoroutine.isRunning())
        return;
    rotationCoroutine.stop();
    rotationCoroutine = {};
}

void RotateObjectAxisSelector::RotateOnFire1Press() {
    if (world().input.getButton("Fire1"))
        StartRotation();
}

void RotateObjectAxisSelector::RotateObject(float deltaTime) {
    const float step = rotationSpeed * deltaTime;
    const math::Vec3 turn(rotateX ? step : 0.0f, rotateY ? step : 0.0f, rotateZ ? step : 0.0f);
    GameObject& self = gameObject();
    self.localRotation = self.localRotation * math::fromEuler(turn);
}

Routine RotateObjectAxisSelector::RotateContinuously() {
    for (;;) {
        RotateObject(world().time.deltaTime);
        co_await nextFrame();
    }
}

} // namespace hari::world
