#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::wardrobe {

/// The key that holds whether the reward draw has given `item` ("Unlocked_" + item).
std::string unlockedKey(const std::string& item);

/// A wardrobe button for an item won in the reward draw: until the draw gives the item the
/// button shows its lock and takes no press; from then on it is chosen as any other.
class UnlockedItem final : public Component {
public:
    /// The draw's name for the item ("Dress", "Glass"...).
    std::string item;
    /// Shown while the item is locked.
    Ref<GameObject> lockIcon;

    /// Follows the key, which a draw in this very room may set.
    void onUpdate() override;
    /// Shows the state as the room opens.
    void onStart() override;

    static void describe(TypeBuilder<UnlockedItem>& t) {
        t.field("item", &UnlockedItem::item).field("lockIcon", &UnlockedItem::lockIcon);
    }

private:
    void show();
};

} // namespace hari::wardrobe
