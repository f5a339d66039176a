/*
 * Sets up the shared test state and steps a world built from JSON or code. Type registration
 * happens once per process, while the captured log is emptied on every prepare().
 */
#include "support/TestWorld.h"

#include "engine/EngineTypes.h"
#include "engine/scene/SceneLoader.h"
#include "game/GameTypes.h"

#include <cmath>

namespace hari::test {

void prepare() {
    static const bool registered = [] {
        registerEngineTypes();
        game::registerGameTypes();
        return true;
    }();
    (void)registered;
    log::setEcho(false);
    log::clear();
}

// The world member is constructed before this body runs, so lines logged during its construction
// are cleared too.
TestWorld::TestWorld() { prepare(); }

void TestWorld::load(const nlohmann::json& scene) {
    DataErrors found;
    SceneLoader loader(
        world, [this](std::string_view name, std::string& error) { return world.scenes().templateRoot(name, error); });
    std::optional<LoadedScene> loaded = loader.loadJson(scene, "test scene", found);
    const std::vector<std::string> errors = found.lines();
    for (const std::string& e : errors)
        ADD_FAILURE() << e;
    ASSERT_TRUE(loaded.has_value());
    world.clearScene();
    world.render = loaded->render;
    world.adopt(std::move(loaded->objects));
}

GameObject& TestWorld::object(const std::string& id) {
    GameObject* found = world.findById(id);
    EXPECT_NE(found, nullptr) << "no object " << id;
    // The expectation only records the failure; throwing is what ends the test, as there is no
    // object to refer to.
    if (!found)
        throw std::runtime_error("no object " + id);
    return *found;
}

void TestWorld::frames(int n, float dt) {
    for (int i = 0; i < n; ++i)
        world.frame(dt);
}

void TestWorld::run(float seconds, float dt) {
    // Rounds up, less a small slack: a quotient of 30.00001 from float error stays 30 frames
    // instead of becoming 31.
    const int n = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
    frames(n, dt);
}

} // namespace hari::test
