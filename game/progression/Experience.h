#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string>

namespace hari::progression {

/// Shows the experience counter when it starts, and counts its own tally up on request. The
/// tally starts at 0 with the component, whatever the store holds.
class Experience final : public Component {
public:
    /// The counter's key.
    std::string prefs = "Experience";
    /// The component's own tally, written over the counter by AddExp.
    int exp = 0;
    /// Shows the stored counter when the component starts.
    Ref<Text> exps;

    void onStart() override;
    /// Adds 1 to the tally and stores it.
    void AddExp();

    static void describe(TypeBuilder<Experience>& t) {
        t.field("prefs", &Experience::prefs)
            .field("exp", &Experience::exp)
            .field("exps", &Experience::exps)
            .operation("AddExp", &Experience::AddExp);
    }
};

} // namespace hari::progression
