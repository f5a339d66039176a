/*
 * Copies the stored level into a text on request; the level field is updated even when the text is
 * unset.
 */
#include "game/progression/SetPlayerLevel.h"

#include "engine/World.h"
#include "game/progress/Switch.h"

namespace hari::progression {

void SetPlayerLevel::CheckLevel() {
    level = world().prefs().getInt(prefs);
    if (progress::requireRef(*this, "lvText", lvText))
        lvText->text = std::to_string(level);
}

} // namespace hari::progression
