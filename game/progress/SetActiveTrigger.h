#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::progress {

/// Shows `muncul` when the player enters its trigger.
class SetActiveTrigger final : public Component {
public:
    /// Shown on entry; the scene must set it.
    Ref<GameObject> muncul;

    /// Shows `muncul` when the entering collider's object is tagged "Player".
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeBuilder<SetActiveTrigger>& t) { t.field("muncul", &SetActiveTrigger::muncul); }
};

} // namespace hari::progress
