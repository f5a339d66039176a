#pragma once

#include "engine/World.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace hari::wardrobe {

/// Starts the advertising package when its scene starts; the game goes on at once.
class GDPRS final : public Component {
public:
    void onStart() override { world().ads().initialize(); }

    static void describe(TypeBuilder<GDPRS>&) {}
};

} // namespace hari::wardrobe
