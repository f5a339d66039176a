#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::world {

/// A ghost the player can defeat: the defeat raises "Bravery", records the ghost flag and
/// makes the ghost vanish a second later.
class Hantumati final : public Component {
public:
    /// The ghost that vanishes (required).
    Ref<GameObject> hilang;
    /// Key of the ghost flag.
    std::string prefs = "Ghost";
    /// Value the ghost flag takes on a defeat.
    int setTo = 1;
    /// Kept for scenes that set them; a defeat gives no experience.
    int exp = 0;
    int addexp = 1;

    /// Defeat: "Bravery" + 1, the flag set to `setTo`, the ghost hidden a second later.
    void Mokad();

    static void describe(TypeBuilder<Hantumati>& t) {
        t.field("hilang", &Hantumati::hilang)
            .field("prefs", &Hantumati::prefs)
            .field("setTo", &Hantumati::setTo)
            .field("exp", &Hantumati::exp)
            .field("addexp", &Hantumati::addexp)
            .operation("Mokad", &Hantumati::Mokad);
    }

private:
    Routine ilangdeh();
};

} // namespace hari::world
