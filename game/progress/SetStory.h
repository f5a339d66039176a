#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::progress {

/// Shows `level1` instead of `level0` on the day numbered `hari`; both are optional.
class SetStory final : public Component {
public:
    /// Shown on every other day.
    Ref<GameObject> level0;
    /// Shown on the day `hari`.
    Ref<GameObject> level1;
    /// Key of the day counter.
    std::string prefs = "Day";
    /// The day of the story stage.
    int hari = 1;

    /// Switches the two objects from the stored day.
    void onStart() override;

    static void describe(TypeBuilder<SetStory>& t) {
        t.field("level0", &SetStory::level0)
            .field("level1", &SetStory::level1)
            .field("prefs", &SetStory::prefs)
            .field("hari", &SetStory::hari);
    }
};

} // namespace hari::progress
