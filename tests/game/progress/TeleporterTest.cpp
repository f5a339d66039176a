/*
 * Tests the two teleporter components, which load another scene and remove the game controller,
 * its player and the camera on the way. The fixture loads the Bedroom scene, marks the player and
 * camera to survive loads, and stores day 3. A test then uses a teleporter through its trigger or
 * the Tele message and runs a frame, because the scene change takes effect there. TeleporterSleep
 * also advances the day, while Teleporter leaves it alone.
 */
#include "support/TestWorld.h"

#include "engine/physics/Collider.h"
#include "game/flow/GameController.h"
#include "game/progress/Teleporter.h"
#include "game/progress/TeleporterSleep.h"

#include <string>

namespace hari::test {
namespace {

// The bedroom of the teleport fixture: a game controller whose current player, like the camera
// rig, survives scene loads, so only the teleport can remove them.
class TeleporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(t.world.scenes().setFolder(HARI_FIXTURES_DIR "/teleport"));
        ASSERT_TRUE(t.world.scenes().loadNow("Bedroom"));
        // Without these two flags an ordinary load would remove both objects, and their absence
        // would say nothing about the teleporter.
        t.object("player").dontDestroyOnLoad = true;
        t.object("camera").dontDestroyOnLoad = true;
        t.world.prefs().setInt("Day", 3);
        t.frames(1);
    }

    Collider& colliderOf(const std::string& id) { return *t.object(id).getComponent<Collider>(); }

    // Enters the trigger of teleporter object `id` with `visitor`, or calls Tele when null.
    void use(const std::string& id, const char* visitor) {
        GameObject& teleporter = t.object(id);
        if (!visitor) {
            t.world.sendMessage(teleporter, "Tele");
            return;
        }
        // An object may carry either component, and getComponent gives null for the one it lacks.
        // The casts give both pointers one type, as the list requires.
        for (Component* c : {static_cast<Component*>(teleporter.getComponent<progress::Teleporter>()),
                             static_cast<Component*>(teleporter.getComponent<progress::TeleporterSleep>())})
            if (c)
                c->onTriggerEnter(colliderOf(visitor));
    }

    bool gone(const std::string& id) { return t.world.findById(id) == nullptr; }

    TestWorld t;
};

TEST_F(TeleporterTest, ThePlayerLeavesWithoutTheControllerItsPlayerOrTheCamera) {
    struct Case {
        std::string teleporter;
        const char* visitor;
        std::string scene;
        int day;
    };
    for (const Case& c : {Case{"bed", "player", "City", 4}, Case{"bed", nullptr, "City", 4},
                          Case{"door", "player", "Clubbing", 3}, Case{"door", nullptr, "Clubbing", 3}}) {
        // GoogleTest has already run SetUp once before the body. Calling it again returns to the
        // Bedroom and sets the day back to 3 for each row.
        SetUp();
        const std::string what = c.teleporter + (c.visitor ? " entered" : " Tele");
        use(c.teleporter, c.visitor);
        // Read before the next frame: the day changes during the call itself, from 3 to 4 for the
        // bed.
        EXPECT_EQ(t.world.prefs().getInt("Day"), c.day) << what;
        t.frames(1);
        EXPECT_EQ(t.world.scenes().activeScene(), c.scene) << what;
        EXPECT_TRUE(gone("controller") && gone("player") && gone("camera")) << what;
        EXPECT_EQ(t.world.findObjectOfType<flow::GameController>(), nullptr) << what;
    }
}

TEST_F(TeleporterTest, RemembersTheEnteringPlayerAndTheControllerItFound) {
    auto& sleep = *t.object("bed").getComponent<progress::TeleporterSleep>();
    // No frame follows, so the requested load has not yet happened and the Bedroom objects can
    // still be compared.
    sleep.onTriggerEnter(colliderOf("player"));
    EXPECT_EQ(sleep.player.get(), &t.object("player"));
    EXPECT_EQ(sleep.gm.get(), t.object("controller").getComponent<flow::GameController>());
}

TEST_F(TeleporterTest, IgnoresEverythingButThePlayer) {
    for (const std::string teleporter : {"bed", "door"}) {
        SetUp();
        use(teleporter, "enemy");
        t.frames(1);
        EXPECT_EQ(t.world.prefs().getInt("Day"), 3) << teleporter;
        EXPECT_EQ(t.world.scenes().activeScene(), "Bedroom") << teleporter;
        EXPECT_FALSE(gone("controller") || gone("player") || gone("camera")) << teleporter;
    }
}

TEST_F(TeleporterTest, OrdinaryLoadsKeepTheController) {
    // This is the control case: the controller survives a normal load, so its removal elsewhere is
    // the teleporter's work.
    ASSERT_TRUE(t.world.scenes().loadScene("City"));
    t.frames(1);
    EXPECT_FALSE(gone("controller"));
}

TEST_F(TeleporterTest, WithoutAControllerSleepStillAdvancesTheDayAndLoads) {
    t.load({{"objects",
             {{{"id", "camera"}},
              {{"id", "bed"}, {"components", {{{"type", "TeleporterSleep"}, {"kamera", "#camera"}}}}}}}});
    t.world.sendMessage(t.object("bed"), "Tele");
    EXPECT_TRUE(logged(log::Level::Warning, "no game controller was found"));
    EXPECT_EQ(t.world.prefs().getInt("Day"), 4);
    t.frames(1);
    EXPECT_EQ(t.world.scenes().activeScene(), "City");
}

TEST_F(TeleporterTest, WithoutKameraTheLoadGoesOnAndTheFaultIsLogged) {
    t.object("door").getComponent<progress::Teleporter>()->kamera = nullptr;
    // The camera outlives the load since nothing removed it, yet the scene still changes.
    use("door", "player");
    EXPECT_TRUE(logged(log::Level::Error, "kamera is not set"));
    t.frames(1);
    EXPECT_EQ(t.world.scenes().activeScene(), "Clubbing");
    EXPECT_FALSE(gone("camera"));
}

} // namespace
} // namespace hari::test
