#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>
#include <vector>

namespace hari::progress {

/// Shows the object of the stored day, days 1 to 6, after hiding all of them; any other day
/// shows `defaultnya` instead and is reported.
class ActivateObjectsBasedOnPrefs final : public Component {
public:
    /// Element n - 1 is shown on day n; all are hidden first. The scene must set every element.
    std::vector<Ref<GameObject>> objectsToControl;
    /// Key of the day counter.
    std::string dayPrefKey = "Day";
    /// Shown on a day outside 1 to 6 (optional); never hidden by this component.
    Ref<GameObject> defaultnya;

    /// Switches the objects from the stored day.
    void onStart() override;

    static void describe(TypeBuilder<ActivateObjectsBasedOnPrefs>& t) {
        t.field("objectsToControl", &ActivateObjectsBasedOnPrefs::objectsToControl)
            .field("dayPrefKey", &ActivateObjectsBasedOnPrefs::dayPrefKey)
            .field("defaultnya", &ActivateObjectsBasedOnPrefs::defaultnya);
    }

private:
    void setElement(std::size_t index, bool active) const;
};

} // namespace hari::progress
