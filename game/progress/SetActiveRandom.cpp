/*
 * Draws one random number and uses it to switch one of three objects on and the other two off.
 */
#include "game/progress/SetActiveRandom.h"

#include "engine/World.h"
#include "game/shared/Switch.h"

namespace hari::progress {

void SetActiveRandom::onStart() { Randomplace(); }

void SetActiveRandom::Randomplace() {
    const int place = placeOf(world().random.range(0, 100));
    shared::setActiveRequired(*this, "muncul", muncul, place == 0);
    shared::setActiveRequired(*this, "muncul2", muncul2, place == 1);
    shared::setActiveRequired(*this, "muncul3", muncul3, place == 2);
}

int SetActiveRandom::placeOf(int draw) {
    // Both bounds are inclusive: 30 gives 0, 31 and 60 give 1, and 61 gives 2.
    if (draw <= 30)
        return 0;
    return draw <= 60 ? 1 : 2;
}

} // namespace hari::progress
