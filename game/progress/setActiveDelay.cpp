#include "game/progress/setActiveDelay.h"

#include "game/shared/Switch.h"

namespace hari::progress {

void setActiveDelay::onStart() {
    if (targetObject)
        startRoutine(EnableObjectAfterDelay());
}

Routine setActiveDelay::EnableObjectAfterDelay() {
    co_await seconds(delay);
    // The target may have been destroyed during the wait.
    shared::setActiveIfSet(targetObject, true);
}

} // namespace hari::progress
