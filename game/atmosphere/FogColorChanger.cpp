/*
 * Reads the stored time of day once, at start, and copies the matching colour into the world's
 * fog.
 */
#include "game/atmosphere/FogColorChanger.h"

#include "engine/World.h"
#include "game/atmosphere/TimeOfDay.h"

namespace hari::atmosphere {

void FogColorChanger::onStart() {
    if (const auto* fog = pickByTimeOfDay(world().prefs().getInt(prefs), dayFogColor, nightFogColor, blackColor))
        world().render.fog.color = *fog;
}

} // namespace hari::atmosphere
