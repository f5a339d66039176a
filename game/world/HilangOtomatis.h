#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace hari::world {

/// Hides `hilang` `tunggu` seconds after it starts.
class HilangOtomatis final : public Component {
public:
    /// Hidden after the wait (required).
    Ref<GameObject> hilang;
    /// Whole seconds of game time before it is hidden.
    int tunggu = 2;

    /// Starts the wait.
    void onStart() override;

    static void describe(TypeBuilder<HilangOtomatis>& t) {
        t.field("hilang", &HilangOtomatis::hilang).field("tunggu", &HilangOtomatis::tunggu);
    }

private:
    Routine nunggu();
};

} // namespace hari::world
