#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string>

namespace hari::progress {

/// Shows an integer key, the day by default, as a decimal number and follows it every frame.
class SetStats final : public Component {
public:
    /// Key shown.
    std::string prefs = "Day";
    /// Where the number is shown; the scene must set it.
    Ref<Text> lvText;
    /// The value last read.
    int nomer = 0;

    /// Shows the stored value.
    void onStart() override;
    /// Shows the stored value again.
    void onUpdate() override;

    static void describe(TypeBuilder<SetStats>& t) {
        t.field("prefs", &SetStats::prefs).field("lvText", &SetStats::lvText).field("nomer", &SetStats::nomer);
    }

private:
    void show();

    // A missing text is reported once, not every frame.
    bool reportedMissingText = false;
};

} // namespace hari::progress
