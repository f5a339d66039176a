#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::world {

/// A passage with two looks: `muncul` shows while the key `prefs` holds `cinta`, `hilang`
/// otherwise, checked every frame.
class SetActivePintu final : public Component {
public:
    /// Shown while the key matches; optional.
    Ref<GameObject> muncul;
    /// Shown while it does not; optional.
    Ref<GameObject> hilang;
    /// Key read every frame.
    std::string prefs = "Outfit";
    /// Value of the key that shows `muncul`.
    int cinta = 1;

    void onUpdate() override;

    static void describe(TypeBuilder<SetActivePintu>& t) {
        t.field("muncul", &SetActivePintu::muncul)
            .field("hilang", &SetActivePintu::hilang)
            .field("prefs", &SetActivePintu::prefs)
            .field("cinta", &SetActivePintu::cinta);
    }
};

} // namespace hari::world
