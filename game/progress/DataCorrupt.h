#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::progress {

/// Shows `muncul` when the stored value is greater than `cinta`; by default, once a game has
/// been saved.
class DataCorrupt final : public Component {
public:
    /// Shown when the value exceeds `cinta` (optional).
    Ref<GameObject> muncul;
    /// Key compared.
    std::string prefs = "Saved";
    /// The value must be strictly greater than this.
    int cinta = 0;

    /// Compares the stored value and shows `muncul`.
    void onStart() override;

    static void describe(TypeBuilder<DataCorrupt>& t) {
        t.field("muncul", &DataCorrupt::muncul).field("prefs", &DataCorrupt::prefs).field("cinta", &DataCorrupt::cinta);
    }
};

} // namespace hari::progress
