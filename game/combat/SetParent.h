#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::combat {

/// Hangs its object under `target` when it starts, keeping its place in the world.
class SetParent final : public Component {
public:
    /// The new parent; the scene must set it.
    Ref<GameObject> target;

    /// Re-parents the object; an unset target is logged and leaves it where it is.
    void onStart() override;

    static void describe(TypeBuilder<SetParent>& t) { t.field("target", &SetParent::target); }
};

} // namespace hari::combat
