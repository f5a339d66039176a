#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/wardrobe/Slots.h"

#include <array>
#include <string>

namespace hari::wardrobe {

/// Dresses a second character in one of four outfits from "Outfit", when it starts and again
/// every frame, so it follows a change of the key by the next frame.
class CostumeGF final : public Component {
public:
    /// Outfit slots 0 to 3.
    Ref<GameObject> costume, costume1, costume2, costume3;
    /// Key of the outfit.
    std::string prefs = "Outfit";

    /// Applies the key.
    void onStart() override { apply(); }
    /// Applies the key again.
    void onUpdate() override { apply(); }

    static void describe(TypeBuilder<CostumeGF>& t) {
        t.field("costume", &CostumeGF::costume)
            .field("costume1", &CostumeGF::costume1)
            .field("costume2", &CostumeGF::costume2)
            .field("costume3", &CostumeGF::costume3)
            .field("prefs", &CostumeGF::prefs);
    }

private:
    void apply();

    // An unset slot is reported once; the key is applied every frame.
    bool faultReported = false;
};

} // namespace hari::wardrobe
