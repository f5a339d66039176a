/*
 * Swaps in scenes given as JSON and presses buttons by object id, turning load errors and missing
 * buttons into test failures.
 */
#include "support/SceneFolderWorld.h"

#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"

namespace hari::test {

void SceneFolderWorld::load(const nlohmann::json& scene) {
    DataErrors errors;
    SceneLoader loader(world, [this](std::string_view name, std::string& error) {
        return world.scenes().templateRoot(name, error);
    });
    std::optional<LoadedScene> loaded = loader.loadJson(scene, "test scene", errors);
    for (const std::string& e : errors.lines())
        ADD_FAILURE() << e;
    // A failed load returns here, before clearScene, so the current scene stays in place.
    ASSERT_TRUE(loaded.has_value());
    world.clearScene();
    world.adopt(std::move(loaded->objects));
}

void SceneFolderWorld::click(const std::string& id) {
    Button* button = object(id).getComponent<Button>();
    // Returns on a null button, so press() is not reached.
    ASSERT_NE(button, nullptr) << id << " is no button";
    button->press();
}

} // namespace hari::test
