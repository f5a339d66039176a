#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string>

namespace hari::progress {

/// Counts the clues found in this scene and opens the exit once enough are found. The count
/// lives for the scene only; nothing is stored.
class SetClues final : public Component {
public:
    /// Unused; kept for scenes that set it.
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

    /// Shows the counter.
    void onStart() override;
    /// Counts one clue, shows the counter and opens the exit when enough are found.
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
