/*
 * Keeps a clue count and its text in step, and swaps the locked objects for the unlocked ones at
 * the target.
 */
#include "game/progress/SetClues.h"

#include "engine/core/Log.h"
#include "game/progress/Switch.h"

#include <fmt/format.h>

namespace hari::progress {

void SetClues::onStart() { UpdateUI(); }

void SetClues::ClueCollected() {
    ++cluesCollected;
    // The count has already risen here, but without a text the exit stays shut even at the target.
    if (!UpdateUI())
        return;
    // Clues beyond the target run EscapeSequence again, which sets the same states once more.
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

void SetClues::EscapeSequence() {
    setActiveIfSet(locked, false);
    setActiveIfSet(lockedUI, false);
    setActiveIfSet(unlock, true);
    setActiveIfSet(unlockUI, true);
}

} // namespace hari::progress
