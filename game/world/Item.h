#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::world {

/// What a pick-up item is: scenes and other components read it; it does nothing itself.
class Item final : public Component {
public:
    int itemID = 0;
    int itemCount = 0;
    std::string itemName;
    /// Sound of picking it up (optional).
    AssetName<AssetKind::Sound> pickupSound;

    static void describe(TypeBuilder<Item>& t) {
        t.field("itemID", &Item::itemID)
            .field("itemCount", &Item::itemCount)
            .field("itemName", &Item::itemName)
            .field("pickupSound", &Item::pickupSound);
    }
};

} // namespace hari::world
