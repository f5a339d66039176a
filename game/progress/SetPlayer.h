#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::progress {

/// Shows `level0` for value 0 and `level1` for value 1, hiding the other, and follows the
/// key every frame; any other value leaves both as they are. Both objects are optional.
class SetPlayer final : public Component {
public:
    /// Shown for value 0.
    Ref<GameObject> level0;
    /// Shown for value 1.
    Ref<GameObject> level1;
    /// Key of the switch.
    std::string prefs = "Player";
    /// Unused; kept for scenes that set it.
    int level = 0;

    /// Switches the two objects from the stored value.
    void onStart() override;
    /// Switches them again, so later writes of the key show at once.
    void onUpdate() override;

    static void describe(TypeBuilder<SetPlayer>& t) {
        t.field("level0", &SetPlayer::level0)
            .field("level1", &SetPlayer::level1)
            .field("prefs", &SetPlayer::prefs)
            .field("level", &SetPlayer::level);
    }

private:
    void apply();
};

} // namespace hari::progress
