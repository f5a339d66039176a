#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace hari {
class Collider;
}

namespace hari::kits {

/// A place in a story scene that quick saves the game as the player walks in, noting its
/// number as the save point used ("saveTriggerId_" + the quick-save slot). It saves once
/// each time the scene starts, so walking back and forth does not save again and again.
class SavePoint final : public Component {
public:
    /// The number stored as the save point used.
    int triggerId = 1;
    /// True once it saved in this visit of the scene.
    bool used = false;

    /// Saves through the scene's quick save when the player walks in.
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<SavePoint>& t) {
        t.field("triggerId", &SavePoint::triggerId).field("used", &SavePoint::used);
    }
};

} // namespace hari::kits
