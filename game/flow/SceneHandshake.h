#pragma once

#include <string>

namespace hari {
class World;
}

namespace hari::kits {
class SceneFader;
}

namespace hari::flow {

/// The name of the loading scene that takes its target from "sceneToLoad".
inline constexpr const char* loadingScene = "LoadingScreen";

/// The scene fader of the current scene, or null after logging that `who` found none.
kits::SceneFader* sceneFader(World& world, const char* who);
/// Writes "sceneToLoad" = `target`, then loads `loader` in place of the current scene.
void loadThrough(World& world, const std::string& target, const std::string& loader);
/// The saved scene ("sceneName"), or empty when none is saved or the stored name is not a
/// scene of the build list (which is logged).
std::string savedScene(World& world);

} // namespace hari::flow
