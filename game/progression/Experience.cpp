#include "game/progression/Experience.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "game/shared/Switch.h"

namespace hari::progression {

void Experience::onStart() {
    if (shared::requireRef(*this, "exps", exps))
        exps->text = std::to_string(world().prefs().getInt(prefs));
}

void Experience::AddExp() {
    // Counts from the component's own tally, so the first call from 0 stores 1.
    exp += 1;
    world().prefs().setInt(prefs, exp);
    log::info("Game saved!");
    log::info("Game normally saved ");
}

} // namespace hari::progression
