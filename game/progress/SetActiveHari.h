#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::progress {

/// On the weekday numbered `dino` (1 Monday to 7 Sunday) shows `hariini` and hides
/// `biasanya`; on other days leaves both as authored. Both objects are optional.
class SetActiveHari final : public Component {
public:
    /// Shown on the weekday.
    Ref<GameObject> hariini;
    /// Hidden on the weekday.
    Ref<GameObject> biasanya;
    /// Key of the day counter.
    std::string prefs = "Day";
    /// Weekday number, 1 to 7.
    int dino = 7;

    /// Switches the two objects from the stored day.
    void onStart() override;

    static void describe(TypeBuilder<SetActiveHari>& t) {
        t.field("hariini", &SetActiveHari::hariini)
            .field("biasanya", &SetActiveHari::biasanya)
            .field("prefs", &SetActiveHari::prefs)
            .field("dino", &SetActiveHari::dino);
    }
};

} // namespace hari::progress
