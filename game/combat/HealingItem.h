#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace hari::combat {

/// A pickup that restores the player's health when the player walks into it.
class HealingItem final : public Component {
public:
    /// Health restored.
    int amount = 20;

    /// Heals a player with a Status and removes the item.
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<HealingItem>& t) { t.field("amount", &HealingItem::amount); }

private:
    /// The item is gone at the end of the frame; a second collider of the player entering in
    /// the same frame must not heal again.
    bool used = false;
};

} // namespace hari::combat
