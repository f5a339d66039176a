#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string>

namespace hari::progression {

/// Shows the stored level in a text when asked to.
class SetPlayerLevel final : public Component {
public:
    /// The key of the level.
    std::string prefs = "PlayerLevel";
    Ref<Text> lvText;
    /// The value last read.
    int level = 0;

    /// Reads the level and shows it.
    void CheckLevel();

    static void describe(TypeBuilder<SetPlayerLevel>& t) {
        t.field("prefs", &SetPlayerLevel::prefs)
            .field("lvText", &SetPlayerLevel::lvText)
            .field("level", &SetPlayerLevel::level)
            .operation("CheckLevel", &SetPlayerLevel::CheckLevel);
    }
};

} // namespace hari::progression
