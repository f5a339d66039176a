/*
 * A timed routine turns the shaking flag on and off, and the after-update hook moves the object by
 * a fresh random height each frame while the flag is set.
 */
#include "game/events/ShakeScreen.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"

namespace hari::events {

namespace {

constexpr float offsetShare = 0.2f;

} // namespace

void ShakeScreen::Shake(float val, float dur) {
    if (!onShaking)
        startRoutine(Shaking(val, dur));
}

Routine ShakeScreen::Shaking(float val, float dur) {
    onShaking = true;
    shakingv = val;
    co_await seconds(dur);
    stopShaking();
}

void ShakeScreen::onAfterUpdate() {
    if (!onShaking)
        return;
    // A magnitude of 2 gives offsets between -0.4 and 0.4.
    shakeValue = world().random.range(-shakingv, shakingv) * offsetShare;
    GameObject& self = gameObject();
    self.setPosition(self.position() + math::up * shakeValue);
}

void ShakeScreen::onDisable() { stopShaking(); }

void ShakeScreen::stopShaking() {
    shakingv = 0.0f;
    onShaking = false;
}

} // namespace hari::events
