#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::progress {

/// Hides `hilang` when the player enters its trigger.
class SetNotActive final : public Component {
public:
    /// Hidden on entry; the scene must set it.
    Ref<GameObject> hilang;

    /// Hides `hilang` when the entering collider's object is tagged "Player".
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<SetNotActive>& t) { t.field("hilang", &SetNotActive::hilang); }
};

} // namespace hari::progress
