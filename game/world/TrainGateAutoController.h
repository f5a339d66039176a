#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// A barrier arm that opens and closes by itself every `waitTime` seconds, turning smoothly
/// about its local z axis. Its bell rings while the arm is down or moving, and falls silent
/// once the arm stands open.
class TrainGateAutoController final : public Component {
public:
    /// The arm that turns.
    Ref<GameObject> gate;
    /// Degrees the arm turns to open.
    float openAngle = 75.0f;
    /// Share of the remaining turn covered per second.
    float rotationSpeed = 2.0f;
    /// Seconds between toggles.
    float waitTime = 20.0f;
    math::Quat closedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    math::Quat openRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool isGateOpen = false;
    /// The crossing's bell (optional), a looping sound.
    Ref<AudioSource> bell;

    void onStart() override;
    /// Opens a closed arm and closes an open one.
    void ToggleGate();

    static void describe(TypeBuilder<TrainGateAutoController>& t) {
        t.field("gate", &TrainGateAutoController::gate)
            .field("openAngle", &TrainGateAutoController::openAngle)
            .field("rotationSpeed", &TrainGateAutoController::rotationSpeed)
            .field("waitTime", &TrainGateAutoController::waitTime)
            .field("closedRotation", &TrainGateAutoController::closedRotation)
            .field("openRotation", &TrainGateAutoController::openRotation)
            .field("isGateOpen", &TrainGateAutoController::isGateOpen)
            .field("bell", &TrainGateAutoController::bell)
            .operation("ToggleGate", &TrainGateAutoController::ToggleGate);
    }

private:
    void OpenGate();
    void CloseGate();
    Routine RotateGate(math::Quat targetRotation);
    void ringBell(bool ringing);
};

} // namespace hari::world
