#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::progress {

/// Shows `muncul` when it starts.
class setActiveOnAwake final : public Component {
public:
    /// Shown; the scene must set it.
    Ref<GameObject> muncul;

    /// Shows `muncul`.
    void onStart() override;

    static void describe(TypeBuilder<setActiveOnAwake>& t) { t.field("muncul", &setActiveOnAwake::muncul); }
};

} // namespace hari::progress
