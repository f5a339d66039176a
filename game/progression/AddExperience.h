#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::progression {

/// Adds a fixed amount to the experience counter on request, and once per scene start while
/// an outfit flag is set.
class AddExperience final : public Component {
public:
    /// The counter's key.
    std::string prefs = "Experience";
    /// The outfit flag: 1 adds `addexp` when the component starts.
    std::string costumePrefs = "Costume1";
    int addexp = 1;

    void onStart() override;
    /// Adds `addexp` to the counter.
    void AddExp();

    static void describe(TypeBuilder<AddExperience>& t) {
        t.field("prefs", &AddExperience::prefs)
            .field("costumePrefs", &AddExperience::costumePrefs)
            .field("addexp", &AddExperience::addexp)
            .operation("AddExp", &AddExperience::AddExp);
    }
};

} // namespace hari::progression
