#include "game/progression/SetPlayerLevel.h"

#include "engine/World.h"
#include "game/world/RequiredObject.h"

namespace hari::progression {

void SetPlayerLevel::CheckLevel() {
    level = world().prefs().getInt(prefs);
    if (world::requireRef(*this, "lvText", lvText))
        lvText->text = std::to_string(level);
}

} // namespace hari::progression
