#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// Hides the on-screen controls while a dialogue is open.
class Kontrol final : public Component {
public:
    /// The on-screen controls (required).
    Ref<GameObject> controlsObject;

    /// Hides the controls.
    void OpenDialog();
    /// Shows the controls.
    void CloseDialog();

    static void describe(TypeBuilder<Kontrol>& t) {
        t.field("controlsObject", &Kontrol::controlsObject)
            .operation("OpenDialog", &Kontrol::OpenDialog)
            .operation("CloseDialog", &Kontrol::CloseDialog);
    }
};

} // namespace hari::world
