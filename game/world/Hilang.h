#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// A character that appears when the player comes near: the player entering this trigger
/// volume shows `NPC`; leaving it changes nothing.
class Hilang final : public Component {
public:
    /// Shown on the player's entry (required).
    Ref<GameObject> NPC;

    /// Shows `NPC` when the entering collider is tagged "Player".
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<Hilang>& t) { t.field("NPC", &Hilang::NPC); }
};

} // namespace hari::world
