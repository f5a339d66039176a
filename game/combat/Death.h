#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::combat {

/// The operations a death animation calls: show the dying object, then remove the corpse.
class Death final : public Component {
public:
    /// Kept with the object; nothing reads it.
    float duration = 1.5f;
    /// Shown by Dying; optional.
    Ref<GameObject> dying;

    /// Destroys the own object.
    void Dead();
    /// Switches `dying` active when it is set.
    void Dying();

    static void describe(TypeBuilder<Death>& t) {
        t.field("duration", &Death::duration)
            .field("dying", &Death::dying)
            .operation("Dead", &Death::Dead)
            .operation("Dying", &Death::Dying);
    }
};

} // namespace hari::combat
