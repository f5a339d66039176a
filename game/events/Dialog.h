#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::events {

/// Shows a dialogue panel while the player stands inside its trigger volume. It keeps no count
/// of who is inside: every entry of a "Player" collider shows the panel and every exit hides it.
class Dialog final : public Component {
public:
    /// The panel; the scene must set it.
    Ref<GameObject> Canvas;

    /// Shows the panel when the entering collider's object is tagged "Player".
    void onTriggerEnter(Collider& other) override;
    /// Hides the panel when the leaving collider's object is tagged "Player".
    void onTriggerExit(Collider& other) override;

    static void describe(TypeBuilder<Dialog>& t) { t.field("Canvas", &Dialog::Canvas); }
};

} // namespace hari::events
