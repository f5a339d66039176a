#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ButtonBinding.h"

#include <string>
#include <vector>

namespace hari::kits {

/// Asks before a choice that would start over while a saved game exists (New Game): with a
/// saved game it shows its question, whose buttons go ahead or keep it; without one it goes
/// ahead at once.
class SavedGameQuestion final : public Component {
public:
    /// The question, hidden until asked.
    Ref<GameObject> question;
    /// The key whose presence means a saved game exists.
    std::string savedKey = "sceneName";
    /// The calls made on going ahead, as a button's.
    std::vector<ButtonBinding> onGoAhead;

    /// Starts with the question hidden.
    void onStart() override;
    /// Shows the question when a game is saved, otherwise goes ahead.
    void Ask();
    /// Hides the question and makes the calls.
    void GoAhead();
    /// Hides the question and leaves things as they are.
    void Cancel();

    static void describe(TypeBuilder<SavedGameQuestion>& t) {
        t.field("question", &SavedGameQuestion::question)
            .field("savedKey", &SavedGameQuestion::savedKey)
            .field("onGoAhead", &SavedGameQuestion::onGoAhead)
            .operation("Ask", &SavedGameQuestion::Ask)
            .operation("GoAhead", &SavedGameQuestion::GoAhead)
            .operation("Cancel", &SavedGameQuestion::Cancel);
    }
};

} // namespace hari::kits
