/*
 * Plays one clip at the position the object has at start-up; with no clip named, it logs an error
 * and plays nothing.
 */
#include "game/world/OneShotSound.h"

#include "engine/World.h"
#include "engine/core/Log.h"

namespace hari::world {

void OneShotSound::onStart() {
    if (clip.name.empty()) {
        log::error("OneShotSound on '{}': clip is not set", gameObject().name);
        return;
    }
    world().audio().playClipAtPoint(clip, gameObject().position(), volume);
}

} // namespace hari::world
