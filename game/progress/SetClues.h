#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string>

namespace hari::progress {

/// Counts the clues found and opens the exit once enough are found. The count is kept in the
/// store under `prefs`, so clues found stay found and an opened exit stays open when the scene
/// comes back, in this run or after a Continue.
class SetClues final : public Component {
public:
    /// The key the count is kept under.
    std::string prefs = "Clue";
    /// Shows "Clues Found: n / m"; the scene must set it.
    Ref<Text> clueCountText;
    /// Unused; kept for scenes that set it.
    int nomer = 0;
    /// Clues found so far.
    int cluesCollected = 0;
    /// Clues that open the exit.
    int cluesToCollect = 10;
    /// Hidden when the exit opens (optional).
    Ref<GameObject> locked;
    /// Shown when the exit opens (optional).
    Ref<GameObject> unlock;
    /// Hidden when the exit opens (optional).
    Ref<GameObject> lockedUI;
    /// Shown when the exit opens (optional).
    Ref<GameObject> unlockUI;

    /// Takes up the stored count, shows the counter and opens the exit when the clues found
    /// before were enough.
    void onStart() override;
    /// Counts and stores one clue, shows the counter and opens the exit when enough are found.
    void ClueCollected();

    static void describe(TypeBuilder<SetClues>& t) {
        t.field("prefs", &SetClues::prefs)
            .field("clueCountText", &SetClues::clueCountText)
            .field("nomer", &SetClues::nomer)
            .field("cluesCollected", &SetClues::cluesCollected)
            .field("cluesToCollect", &SetClues::cluesToCollect)
            .field("locked", &SetClues::locked)
            .field("unlock", &SetClues::unlock)
            .field("lockedUI", &SetClues::lockedUI)
            .field("unlockUI", &SetClues::unlockUI)
            .operation("ClueCollected", &SetClues::ClueCollected);
    }

private:
    /// Writes the counter text; false (with an error logged) when there is no text to write.
    bool UpdateUI();
    void EscapeSequence();
};

} // namespace hari::progress
