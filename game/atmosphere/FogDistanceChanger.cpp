/*
 * Sets the end of linear fog by quality level, each time short of CameraClippingPlaneManager's far
 * distance: 39 of 40, 19 of 20, 55 of 60.
 */
#include "game/atmosphere/FogDistanceChanger.h"

#include "engine/World.h"
#include "game/atmosphere/CameraRange.h"

namespace hari::atmosphere {

void FogDistanceChanger::onStart() {
    if (!linearFog(*this))
        return;
    switch (world().prefs().getInt(quality, 0)) {
    case 0: setFogEnd(*this, 39.0f); break;
    case 1: setFogEnd(*this, 19.0f); break;
    case 4: setFogEnd(*this, 55.0f); break;
    default: break;
    }
}

} // namespace hari::atmosphere
