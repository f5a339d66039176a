/*
 * Looks a stored scene name up in the build list; a negative index means it is not there, which is
 * logged and refused.
 */
#include "kits/menu/SceneNames.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace hari::kits {

bool isBuildScene(World& world, std::string_view key, const std::string& value) {
    if (world.scenes().buildIndex(value) >= 0)
        return true;
    log::error("The stored \"{}\" is '{}', which is not a scene of the build list", key, value);
    return false;
}

} // namespace hari::kits
