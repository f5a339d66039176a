#include "game/progress/setPassiveOnStart.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"

namespace hari::progress {

void setPassiveOnStart::onUpdate() {
    // The object goes off when the first of the waits it starts each frame ends. A wait
    // started later ends later unless `duration` was shortened meanwhile, so only then is a
    // new one needed beside the earliest one still running.
    const double due = world().time.time + duration;
    if (earliest.isRunning() && earliestDue <= due)
        return;
    earliest = startRoutine(DeactivateAfterDelayCoroutine());
    earliestDue = due;
}

Routine setPassiveOnStart::DeactivateAfterDelayCoroutine() {
    co_await seconds(duration);
    gameObject().setActive(false);
}

} // namespace hari::progress
