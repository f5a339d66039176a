#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// Shows an object when a scene event starts.
class Muncul final : public Component {
public:
    /// Shown by EventStart (required).
    Ref<GameObject> Event;

    /// Shows `Event`.
    void EventStart();

    static void describe(TypeBuilder<Muncul>& t) {
        t.field("Event", &Muncul::Event).operation("EventStart", &Muncul::EventStart);
    }
};

} // namespace hari::world
