#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::progress {

/// Shows the one of four stage objects whose number is stored, 0 to 3, and hides the others;
/// any other value leaves all four as authored. Each object is optional.
class SetLevel final : public Component {
public:
    /// Shown for value 0.
    Ref<GameObject> level0;
    /// Shown for value 1.
    Ref<GameObject> level1;
    /// Shown for value 2.
    Ref<GameObject> level2;
    /// Shown for value 3.
    Ref<GameObject> level3;
    /// Key of the stage flag.
    std::string prefs = "Level";

    /// Switches the four objects from the stored value.
    void onStart() override;

    static void describe(TypeBuilder<SetLevel>& t) {
        t.field("level0", &SetLevel::level0)
            .field("level1", &SetLevel::level1)
            .field("level2", &SetLevel::level2)
            .field("level3", &SetLevel::level3)
            .field("prefs", &SetLevel::prefs);
    }
};

} // namespace hari::progress
