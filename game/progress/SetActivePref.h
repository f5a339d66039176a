#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::progress {

/// Shows `muncul` when the stored value equals `cinta` (by default, once a ghost has been
/// defeated) and hides it otherwise; Change toggles it.
class SetActivePref final : public Component {
public:
    /// Shown on a match; optional when starting, required by Change.
    Ref<GameObject> muncul;
    /// Key compared.
    std::string prefs = "Ghost";
    /// Value that shows `muncul`.
    int cinta = 1;

    /// Shows or hides `muncul` from the stored value.
    void onStart() override;
    /// Shows `muncul` when it is hidden and hides it when it is shown.
    void Change();

    static void describe(TypeBuilder<SetActivePref>& t) {
        t.field("muncul", &SetActivePref::muncul)
            .field("prefs", &SetActivePref::prefs)
            .field("cinta", &SetActivePref::cinta)
            .operation("Change", &SetActivePref::Change);
    }
};

} // namespace hari::progress
