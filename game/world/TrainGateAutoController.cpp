#include "game/world/TrainGateAutoController.h"

#include "engine/World.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace hari::world {
namespace {

float degreesBetween(const math::Quat& a, const math::Quat& b) {
    // Normalised, so that rounding drift in the arm cannot keep the angle above the snap
    // threshold while the interpolation no longer moves it.
    const float dot = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    if (dot > 0.999999f)
        return 0.0f;
    return glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
}

} // namespace

void TrainGateAutoController::onStart() {
    if (!gate) {
        log::error("TrainGateAutoController on '{}': gate is not set; the barrier stays still", gameObject().name);
        return;
    }
    closedRotation = gate->localRotation;
    openRotation = closedRotation * math::angleAxis(openAngle, {0.0f, 0.0f, 1.0f});
    ringBell(true);
    invokeRepeating("ToggleGate", 0.0f, waitTime);
}

void TrainGateAutoController::ToggleGate() {
    if (isGateOpen)
        CloseGate();
    else
        OpenGate();
    isGateOpen = !isGateOpen;
}

void TrainGateAutoController::OpenGate() {
    // Ends an unfinished turn; otherwise two routines would pull the arm towards different
    // targets.
    stopAllRoutines();
    startRoutine(RotateGate(openRotation));
}

void TrainGateAutoController::CloseGate() {
    stopAllRoutines();
    startRoutine(RotateGate(closedRotation));
}

Routine TrainGateAutoController::RotateGate(math::Quat targetRotation) {
    ringBell(true);
    while (gate && degreesBetween(gate->localRotation, targetRotation) > 0.01f) {
        gate->localRotation =
            glm::normalize(math::slerp(gate->localRotation, targetRotation, world().time.deltaTime * rotationSpeed));
        co_await nextFrame();
    }
    if (gate)
        gate->localRotation = targetRotation;
    // Up and still, the road is clear: the bell stops. Down, it keeps ringing.
    if (targetRotation == openRotation)
        ringBell(false);
}

void TrainGateAutoController::ringBell(bool ringing) {
    AudioSource* source = bell.get();
    if (!source || source->isPlaying() == ringing)
        return;
    if (ringing)
        source->play();
    else
        source->stop();
}

} // namespace hari::world
