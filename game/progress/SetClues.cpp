/*
 * Keeps a clue count in the preference store and swaps the locked objects for the unlocked ones at
 * the target. Start and each new clue settle the count first, then write the text, and test the
 * target last.
 */
#include "game/progress/SetClues.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "game/shared/Switch.h"

#include <fmt/format.h>

namespace hari::progress {

void SetClues::onStart() {
    const PreferenceStore& store = world().prefs();
    const bool found = store.hasKey(prefs);
    if (found)
        cluesCollected = store.getInt(prefs);
    if (!UpdateUI())
        return;
    // Only a count found before opens the exit at once; a scene's own start count waits for a clue.
    if (found && cluesCollected >= cluesToCollect)
        EscapeSequence();
}

void SetClues::ClueCollected() {
    ++cluesCollected;
    // Stored before the text is written, so the clue is kept even when UpdateUI fails.
    world().prefs().setInt(prefs, cluesCollected);
    if (!UpdateUI())
        return;
    if (cluesCollected >= cluesToCollect)
        EscapeSequence();
}

bool SetClues::UpdateUI() {
    if (!clueCountText) {
        log::error("SetClues on '{}': clueCountText is not set", gameObject().name);
        return false;
    }
    clueCountText->text = fmt::format("Clues Found: {} / {}", cluesCollected, cluesToCollect);
    return true;
}

// Sets fixed states instead of toggling, so clues found beyond the target repeat the call without
// changing the result.
void SetClues::EscapeSequence() {
    shared::setActiveIfSet(locked, false);
    shared::setActiveIfSet(lockedUI, false);
    shared::setActiveIfSet(unlock, true);
    shared::setActiveIfSet(unlockUI, true);
}

} // namespace hari::progress
