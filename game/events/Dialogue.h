#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace hari::events {

/// A dialogue panel that opens on request and closes by itself 3 seconds later, or earlier on
/// request. Each opening starts its own wait and no wait is ever cancelled, so an earlier
/// opening's wait can close a panel opened again since.
class Dialogue final : public Component {
public:
    /// Seconds of game time a panel stays open by itself.
    static constexpr float openSeconds = 3.0f;

    /// The panel; the scene must set it.
    Ref<GameObject> Canvas;

    /// Shows the panel and starts a wait that hides it.
    void OpenDialog();
    /// Hides the panel; pending waits go on.
    void CloseDialog();

    static void describe(TypeBuilder<Dialogue>& t) {
        t.field("Canvas", &Dialogue::Canvas)
            .operation("OpenDialog", &Dialogue::OpenDialog)
            .operation("CloseDialog", &Dialogue::CloseDialog);
    }

private:
    Routine nunggu();
};

} // namespace hari::events
