#include "support/SceneFolderWorld.h"

#include "engine/platform/WindowPointer.h"
#include "engine/ui/DrawnList.h"

namespace hari::test {
namespace {

math::Vec2 drawnCentre(const World& world, const std::string& id) {
    const DrawnItem* item = world.drawn.find(id);
    EXPECT_NE(item, nullptr) << id << " is not drawn";
    if (!item)
        return {};
    return {item->visible.x + item->visible.width / 2.0f, item->visible.y + item->visible.height / 2.0f};
}

bool drawnHeld(const World& world, const std::string& id) {
    const DrawnItem* item = world.drawn.find(id);
    return item && item->held;
}

// The street ghost fought on a touch screen: one finger pushes the stick up the screen and
// keeps it there, a second holds Fire, each followed by its own id, until the ghost falls; a
// third taps a menu's button meanwhile.
TEST(TwoFingerFight, OneFingerWalksTheStickWhileAnotherHoldsFireUntilTheStreetGhostFalls) {
    SceneFolderWorld city(bundledScenes(), "City");
    city.frames(2);
    World& world = city.world;
    WindowPointer fingers(world);
    const math::Vec2 stick = drawnCentre(world, "gameController.stick");
    const math::Vec2 fire = drawnCentre(world, "gameController.fireButton");
    const float startZ = city.object("player").position().z;

    ASSERT_TRUE(fingers.down(1, stick));
    fingers.move(1, stick - math::Vec2(0.0f, 60.0f));
    city.run(0.4f);
    EXPECT_GT(city.object("player").position().z, startZ + 0.3f) << "the stick walks Hari up the screen: north";

    ASSERT_TRUE(fingers.down(2, fire));
    city.frames(1);
    EXPECT_TRUE(drawnHeld(world, "gameController.stick") && drawnHeld(world, "gameController.fireButton"))
        << "both controls show held at once";
    EXPECT_TRUE(world.input.getButton("Fire1"));

    // The back button pauses mid-fight; a third finger taps Resume while the two stay down.
    world.input.pressKey("escape");
    city.frames(1);
    world.input.releaseKey("escape");
    city.frames(1);
    ASSERT_LT(world.time.timeScale, 0.01f);
    const math::Vec2 resume = drawnCentre(world, "gameController.resumeButton");
    ASSERT_TRUE(fingers.down(3, resume));
    EXPECT_TRUE(fingers.up(3, resume));
    city.frames(1);
    EXPECT_FLOAT_EQ(world.time.timeScale, 1.0f) << "the third finger's tap is a click on Resume";
    EXPECT_TRUE(drawnHeld(world, "gameController.stick") && drawnHeld(world, "gameController.fireButton"));

    for (float t = 0.0f; t < 8.0f && world.findById("ghost"); t += 0.1f)
        city.run(0.1f);
    EXPECT_EQ(world.findById("ghost"), nullptr) << "the ghost is beaten";

    EXPECT_TRUE(fingers.up(2, fire));
    city.frames(1);
    EXPECT_FALSE(world.input.getButton("Fire1")) << "lifting the second finger lets go of Fire";
    EXPECT_TRUE(drawnHeld(world, "gameController.stick")) << "while the first still holds the stick";
    EXPECT_TRUE(fingers.up(1, stick));
    city.frames(1);
    EXPECT_FALSE(drawnHeld(world, "gameController.stick"));
}

} // namespace
} // namespace hari::test
