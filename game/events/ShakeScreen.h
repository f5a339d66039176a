#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace hari::events {

/// Shakes its object (the camera) up and down for a while. The offset of each frame is added
/// after every other component has placed the object, and never taken back, so a camera that
/// is placed every frame jitters around its place.
class ShakeScreen final : public Component {
public:
    /// A shake is running.
    bool onShaking = false;
    /// The height offset of the current frame.
    float shakeValue = 0.3f;

    /// Shakes with magnitude `val` for `dur` seconds of game time, unless a shake is running.
    void Shake(float val, float dur);
    /// Adds this frame's offset while shaking.
    void onAfterUpdate() override;
    /// Ends a running shake: its timed sequence ends with the object, and a shake left
    /// running would never stop and would refuse every later one.
    void onDisable() override;

    static void describe(TypeBuilder<ShakeScreen>& t) {
        t.field("onShaking", &ShakeScreen::onShaking)
            .field("shakeValue", &ShakeScreen::shakeValue)
            .view("shakingv", [](const ShakeScreen& s) { return s.shakingv; });
    }

private:
    Routine Shaking(float val, float dur);
    void stopShaking();

    /// Magnitude of the running shake.
    float shakingv = 0.3f;
};

} // namespace hari::events
