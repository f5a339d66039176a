#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::progress {

/// Shows the object of the stored time of day, 0 to 3, and hides the other three; any other
/// value leaves all four as authored. Each object is optional.
class SetActiveTime final : public Component {
public:
    /// Shown in the morning (0).
    Ref<GameObject> pagi;
    /// Shown at midday (1).
    Ref<GameObject> siang;
    /// Shown in the late afternoon (2).
    Ref<GameObject> sore;
    /// Shown at night (3).
    Ref<GameObject> malam;
    /// Key of the time of day.
    std::string prefs = "Time";

    /// Switches the four objects from the stored time of day.
    void onStart() override;

    static void describe(TypeBuilder<SetActiveTime>& t) {
        t.field("pagi", &SetActiveTime::pagi)
            .field("siang", &SetActiveTime::siang)
            .field("sore", &SetActiveTime::sore)
            .field("malam", &SetActiveTime::malam)
            .field("prefs", &SetActiveTime::prefs);
    }
};

} // namespace hari::progress
