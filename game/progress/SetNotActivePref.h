#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::progress {

/// Hides `hilang` when the stored value equals `cinta` (by default, while the outfit
/// numbered 1 is worn) and shows it otherwise; Change toggles it.
class SetNotActivePref final : public Component {
public:
    /// Hidden on a match; optional when starting, required by Change.
    Ref<GameObject> hilang;
    /// Key compared.
    std::string prefs = "Outfit";
    /// Value that hides `hilang`.
    int cinta = 1;

    /// Shows or hides `hilang` from the stored value.
    void onStart() override;
    /// Shows `hilang` when it is hidden and hides it when it is shown.
    void Change();

    static void describe(TypeBuilder<SetNotActivePref>& t) {
        t.field("hilang", &SetNotActivePref::hilang)
            .field("prefs", &SetNotActivePref::prefs)
            .field("cinta", &SetNotActivePref::cinta)
            .operation("Change", &SetNotActivePref::Change);
    }
};

} // namespace hari::progress
