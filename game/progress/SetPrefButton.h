#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::progress {

/// Writes `setTo` to an integer key on request (a button, an animation or an event step).
class SetPrefButton final : public Component {
public:
    /// Key written.
    std::string prefs = "Outfit";
    /// Value written.
    int setTo = 1;

    /// Writes the value.
    void SetPref();

    static void describe(TypeBuilder<SetPrefButton>& t) {
        t.field("prefs", &SetPrefButton::prefs)
            .field("setTo", &SetPrefButton::setTo)
            .operation("SetPref", &SetPrefButton::SetPref);
    }
};

} // namespace hari::progress
