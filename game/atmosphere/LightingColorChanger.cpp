/*
 * Reads the stored time only once, at start, so a later change of the key leaves the ambient light
 * alone.
 */
#include "game/atmosphere/LightingColorChanger.h"

#include "engine/World.h"
#include "game/atmosphere/TimeOfDay.h"

namespace hari::atmosphere {

void LightingColorChanger::onStart() {
    if (const auto* light =
            pickByTimeOfDay(world().prefs().getInt(prefs), dayLightColor, duskLightColor, nightLightColor))
        world().render.ambient = *light;
}

} // namespace hari::atmosphere
