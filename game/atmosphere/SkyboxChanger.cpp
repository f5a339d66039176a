#include "game/atmosphere/SkyboxChanger.h"

#include "engine/World.h"
#include "game/atmosphere/TimeOfDay.h"

namespace hari::atmosphere {

void SkyboxChanger::onStart() {
    // An empty material is assigned as it is: the scene then has no sky, as authored.
    if (const auto* sky = pickByTimeOfDay(world().prefs().getInt(prefs), daySkybox, duskSkybox, nightSkybox))
        world().render.sky = *sky;
}

} // namespace hari::atmosphere
