#include "game/progression/SetPlayerLevel.h"

#include "engine/World.h"
#include "game/shared/Switch.h"

namespace hari::progression {

void SetPlayerLevel::CheckLevel() {
    level = world().prefs().getInt(prefs);
    if (shared::requireRef(*this, "lvText", lvText))
        lvText->text = std::to_string(level);
}

} // namespace hari::progression
