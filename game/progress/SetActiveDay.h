/*
 * Declares a component that swaps two objects at start, depending on whether the stored day equals
 * a chosen one.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::progress {

/// Shows `pref1` instead of `pref0` on the day numbered `hari`.
class SetActiveDay final : public Component {
public:
    // Either may stay unset; `pref0` is shown on all other days.
    Ref<GameObject> pref0, pref1;
    std::string prefs = "Day";
    // Compared for equality, so with 1 the swap is undone on day 2.
    int hari = 1;

    void onStart() override;

    static void describe(TypeBuilder<SetActiveDay>& t) {
        t.field("pref0", &SetActiveDay::pref0)
            .field("pref1", &SetActiveDay::pref1)
            .field("prefs", &SetActiveDay::prefs)
            .field("hari", &SetActiveDay::hari);
    }
};

} // namespace hari::progress
