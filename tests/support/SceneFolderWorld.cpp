/*
 * Loads scenes from JSON and feeds input to the world frame by frame. A tap is turned into a
 * one-entry timeline and goes through play(), so it reaches the widget by its position on screen,
 * whereas click() calls the button directly. The assertions in these helpers leave only the helper
 * itself, so a calling test carries on after a failure.
 */
#include "support/SceneFolderWorld.h"

#include "engine/input/InputTimeline.h"
#include "engine/platform/WindowPointer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"

namespace hari::test {

void SceneFolderWorld::load(const nlohmann::json& scene) {
    DataErrors errors;
    SceneLoader loader(
        world, [this](std::string_view name, std::string& error) { return world.scenes().templateRoot(name, error); });
    std::optional<LoadedScene> loaded = loader.loadJson(scene, "test scene", errors);
    for (const std::string& e : errors.lines())
        ADD_FAILURE() << e;
    // Comes before clearScene(), so a failed load leaves the current scene in place.
    ASSERT_TRUE(loaded.has_value());
    world.clearScene();
    world.adopt(std::move(loaded->objects));
}

void SceneFolderWorld::click(const std::string& id) {
    Button* button = object(id).getComponent<Button>();
    ASSERT_NE(button, nullptr) << id << " is no button";
    button->press();
}

void SceneFolderWorld::tapButton(const std::string& id, float seconds) {
    const DrawnItem* button = drawnButton(id);
    ASSERT_NE(button, nullptr) << id << " is not drawn";
    ASSERT_TRUE(button->takesInput) << id << " does not take a tap";
    // Worked out before play(), whose frames draw anew: the item belongs to the last frame's drawn
    // list.
    const float x = button->visible.x + button->visible.width / 2.0f;
    const float y = button->visible.y + button->visible.height / 2.0f;
    play(nlohmann::json::array({{{"t", 0.0}, {"tap", {x, y}}}}), seconds);
}

void SceneFolderWorld::play(const nlohmann::json& steps, float seconds, float dt) {
    std::string error;
    std::optional<InputTimeline> timeline = InputTimeline::fromJson(steps, "test timeline", error);
    ASSERT_TRUE(timeline) << error;
    WindowPointer pointer(world);
    timeline->routePointers([&pointer](InputTimeline::PointerAction action, int finger, float x, float y) {
        pointer.apply(action, finger, {x, y});
    });
    timeline->routeReload([this] { world.scenes().reloadScene(); });
    // Rounds to the nearest whole frame: 0.2 s at 1/60 s gives 12.
    const auto count = static_cast<std::int64_t>(seconds / dt + 0.5f);
    for (std::int64_t k = 1; k <= count; ++k) {
        // Frames count from 1 but time from 0, so an entry at t = 0 is applied before the first
        // frame runs.
        timeline->runDue(world, k, static_cast<double>(k - 1) * dt);
        world.frame(dt);
    }
}

} // namespace hari::test
