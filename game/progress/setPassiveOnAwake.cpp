/*
 * Starts one timed routine that deactivates the component's own object when the wait ends.
 */
#include "game/progress/setPassiveOnAwake.h"

#include "engine/core/GameObject.h"

namespace hari::progress {

void setPassiveOnAwake::onStart() { startRoutine(DeactivateAfterDelayCoroutine()); }

Routine setPassiveOnAwake::DeactivateAfterDelayCoroutine() {
    co_await seconds(duration);
    gameObject().setActive(false);
}

} // namespace hari::progress
