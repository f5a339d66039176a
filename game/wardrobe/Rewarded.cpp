/*
 * Requests a rewarded video and turns its result, which comes back through a callback, into one
 * shown object.
 */
#include "game/wardrobe/Rewarded.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "game/wardrobe/Slots.h"

namespace hari::wardrobe {

void Rewarded::Reward() {
    // The callback captures a Ref and tests it first, so a result that finds the component gone is
    // dropped.
    world().ads().showRewardedVideo([self = Ref<Rewarded>(this)](bool completed) {
        if (self)
            self->CompleteMethod(completed);
    });
}

void Rewarded::CompleteMethod(bool completed) {
    if (completed)
        log::info("Give reward");
    else
        log::info("Ad skipped -> no reward for you");
    if (completed)
        setSlot(*this, {"Dress", Dress}, true);
    else
        setSlot(*this, {"Exp", Exp}, true);
}

} // namespace hari::wardrobe
