#pragma once

#include "engine/World.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

namespace hari::wardrobe {

/// Asks for an interstitial each time its scene starts, without waiting for it to close.
class Intersitial final : public Component {
public:
    void onStart() override { world().ads().showInterstitial(); }
    /// Logs that the player is back from the advertisement; nothing calls it from code.
    void InterstitialClosed() { log::info("Interstitial closed -> Resume Game "); }

    static void describe(TypeBuilder<Intersitial>& t) {
        t.operation("InterstitialClosed", &Intersitial::InterstitialClosed);
    }
};

} // namespace hari::wardrobe
