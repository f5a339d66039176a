#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// Hides the on-screen controls while a dialogue runs and makes the speaker vanish after it.
class Ngilang final : public Component {
public:
    /// The on-screen controls (required).
    Ref<GameObject> controlsObject;
    /// The character that vanishes when the dialogue is closed (required).
    Ref<GameObject> NPC;

    /// Dialogue begins: the controls are hidden.
    void AwalDialog();
    /// Dialogue ends: the controls are shown.
    void SelesaiDialog();
    /// The character vanishes.
    void CloseDialog();

    static void describe(TypeBuilder<Ngilang>& t) {
        t.field("controlsObject", &Ngilang::controlsObject)
            .field("NPC", &Ngilang::NPC)
            .operation("AwalDialog", &Ngilang::AwalDialog)
            .operation("SelesaiDialog", &Ngilang::SelesaiDialog)
            .operation("CloseDialog", &Ngilang::CloseDialog);
    }
};

} // namespace hari::world
