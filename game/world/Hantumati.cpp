#include "game/world/Hantumati.h"

#include "engine/World.h"
#include "game/progress/Switch.h"

#include <limits>

namespace hari::world {

void Hantumati::Mokad() {
    PreferenceStore& store = world().prefs();
    const std::int32_t bravery = store.getInt("Bravery");
    // A count already at the top of the 32-bit range stays there rather than wrapping negative.
    store.setInt("Bravery", bravery == std::numeric_limits<std::int32_t>::max() ? bravery : bravery + 1);
    store.setInt(prefs, setTo);
    startRoutine(ilangdeh());
}

Routine Hantumati::ilangdeh() {
    co_await seconds(1.0f);
    progress::setActiveRequired(*this, "hilang", hilang, false);
}

} // namespace hari::world
