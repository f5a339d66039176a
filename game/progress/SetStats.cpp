/*
 * Copies a stored integer into a text widget at start and on every update, through one shared
 * method.
 */
#include "game/progress/SetStats.h"

#include "engine/World.h"
#include "engine/core/Log.h"

namespace hari::progress {

void SetStats::onStart() { show(); }

void SetStats::onUpdate() { show(); }

void SetStats::show() {
    // Read before the text check, so nomer stays current even without a text.
    nomer = world().prefs().getInt(prefs);
    if (lvText) {
        lvText->text = std::to_string(nomer);
        return;
    }
    if (!reportedMissingText)
        log::error("SetStats on '{}': lvText is not set, so '{}' cannot be shown", gameObject().name, prefs);
    reportedMissingText = true;
}

} // namespace hari::progress
