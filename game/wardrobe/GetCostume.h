#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::wardrobe {

/// Shows the first of two outfits while "Outfit2" is 0 and the second once it is above 0.
class GetCostume final : public Component {
public:
    /// Worn while the key is 0.
    Ref<GameObject> outfitsatu;
    /// Worn once the key is above 0.
    Ref<GameObject> outfitdua;
    /// Key of the outfit.
    std::string prefs = "Outfit2";

    /// Applies the key; a value below 0 changes nothing.
    void onStart() override;

    static void describe(TypeBuilder<GetCostume>& t) {
        t.field("outfitsatu", &GetCostume::outfitsatu)
            .field("outfitdua", &GetCostume::outfitdua)
            .field("prefs", &GetCostume::prefs);
    }
};

} // namespace hari::wardrobe
