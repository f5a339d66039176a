#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::progress {

/// Starts the day count on a fresh store; afterwards mirrors the stored day.
class SetDayOne final : public Component {
public:
    /// Key of the day counter.
    std::string prefs = "Day";
    /// Written when the key is absent; otherwise takes the stored value.
    int currentDay = 1;

    /// Writes `currentDay` to an absent key, or copies the stored day into it.
    void onStart() override;

    static void describe(TypeBuilder<SetDayOne>& t) {
        t.field("prefs", &SetDayOne::prefs).field("currentDay", &SetDayOne::currentDay);
    }
};

} // namespace hari::progress
