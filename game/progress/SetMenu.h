#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::progress {

/// Shows `level0` for chapter value 0 and `level1` for value 1; any other value leaves both
/// as authored. Both objects are optional.
class SetMenu final : public Component {
public:
    /// Shown for value 0.
    Ref<GameObject> level0;
    /// Shown for value 1.
    Ref<GameObject> level1;
    /// Key of the chapter flag.
    std::string prefs = "Chapter1";
    /// Unused; kept for scenes that set it.
    int level = 0;

    /// Switches the two objects from the stored value.
    void onStart() override;

    static void describe(TypeBuilder<SetMenu>& t) {
        t.field("level0", &SetMenu::level0)
            .field("level1", &SetMenu::level1)
            .field("prefs", &SetMenu::prefs)
            .field("level", &SetMenu::level);
    }
};

} // namespace hari::progress
