#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::events {

/// A dialogue panel that opens and closes on request only.
class Dialogues final : public Component {
public:
    /// The panel; the scene must set it.
    Ref<GameObject> Canvas;

    /// Shows the panel.
    void OpenDialog();
    /// Hides the panel.
    void CloseDialog();

    static void describe(TypeBuilder<Dialogues>& t) {
        t.field("Canvas", &Dialogues::Canvas)
            .operation("OpenDialog", &Dialogues::OpenDialog)
            .operation("CloseDialog", &Dialogues::CloseDialog);
    }
};

} // namespace hari::events
