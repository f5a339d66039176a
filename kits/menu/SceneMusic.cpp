/*
 * Hands the scene's sound settings to the shared music manager at start.
 */
#include "kits/menu/SceneMusic.h"

#include "engine/World.h"
#include "kits/menu/MusicManager.h"

namespace hari::kits {

void SceneMusic::onStart() { MusicManager::of(world()).playScene(*this); }

} // namespace hari::kits
