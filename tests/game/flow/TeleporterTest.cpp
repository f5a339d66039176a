/*
 * Checks what the bed and the door do when the player enters them or when Tele is called: which
 * scene loads, whether the day advances, and which lasting objects are removed. The day and the
 * remembered references can be read straight after the call, while the new scene and the removals
 * are checked a frame later. Most tests start from the Bedroom fixture; the one without a
 * controller builds a smaller scene.
 */
#include "support/TestWorld.h"

#include "engine/physics/Collider.h"
#include "game/flow/GameController.h"
#include "game/flow/Teleporter.h"
#include "game/flow/TeleporterSleep.h"

#include <string>

namespace hari::test {
namespace {

// The bedroom of the teleport fixture on day 3: a game controller whose current player, like
// the camera rig, survives scene loads, so only a teleport removes them.
struct Bedroom {
    Bedroom() {
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_TRUE(t.world.scenes().setFolder(HARI_FIXTURES_DIR "/teleport"));
        EXPECT_TRUE(t.world.scenes().loadNow("Bedroom"));
        t.object("player").dontDestroyOnLoad = true;
        t.object("camera").dontDestroyOnLoad = true;
        t.world.prefs().setInt("Day", 3);
        // Lets the loaded objects start before a test touches them.
        t.frames(1);
    }

    // The object must exist and carry a Collider, since the result is dereferenced unchecked.
    Collider& colliderOf(const std::string& id) { return *t.object(id).getComponent<Collider>(); }

    // Enters the trigger of teleporter object `id` with `visitor`, or calls Tele when null.
    void use(const std::string& id, const char* visitor) {
        GameObject& teleporter = t.object(id);
        if (!visitor) {
            // Sent by name, so the caller need not know which of the two teleporter types the
            // object holds.
            t.world.sendMessage(teleporter, "Tele");
            return;
        }
        if (auto* door = teleporter.getComponent<flow::Teleporter>())
            door->onTriggerEnter(colliderOf(visitor));
        if (auto* bed = teleporter.getComponent<flow::TeleporterSleep>())
            bed->onTriggerEnter(colliderOf(visitor));
    }

    // Removal shows only after a frame has run, so call it after frames(1).
    bool gone(const std::string& id) const { return t.world.findById(id) == nullptr; }

    TestWorld t;
};

TEST(Teleporter, ThePlayerLeavesWithoutTheControllerItsPlayerOrTheCamera) {
    struct Case {
        std::string teleporter;
        const char* visitor;
        std::string scene;
        int day;
    };
    // From day 3 the bed leads to City on day 4, while the door leads to Clubbing and leaves the
    // day at 3. Both ways of using a teleporter must agree.
    for (const Case& c : {Case{"bed", "player", "City", 4}, Case{"bed", nullptr, "City", 4},
                          Case{"door", "player", "Clubbing", 3}, Case{"door", nullptr, "Clubbing", 3}}) {
        Bedroom b;
        const std::string what = c.teleporter + (c.visitor ? " entered" : " Tele");
        b.use(c.teleporter, c.visitor);
        // Checked before the frame, so the day has to be written during the call and not by the
        // new scene.
        EXPECT_EQ(b.t.world.prefs().getInt("Day"), c.day) << what;
        b.t.frames(1);
        EXPECT_EQ(b.t.world.scenes().activeScene(), c.scene) << what;
        EXPECT_TRUE(b.gone("controller") && b.gone("player") && b.gone("camera")) << what;
        // Searching by type also catches a controller living under another id.
        EXPECT_EQ(b.t.world.findObjectOfType<flow::GameController>(), nullptr) << what;
    }
}

TEST(Teleporter, RemembersTheEnteringPlayerAndTheControllerItFound) {
    Bedroom b;
    auto& sleep = *b.t.object("bed").getComponent<flow::TeleporterSleep>();
    sleep.onTriggerEnter(b.colliderOf("player"));
    // Compared by address before any frame runs, while the player and the controller are still
    // there to compare with.
    EXPECT_EQ(sleep.player.get(), &b.t.object("player"));
    EXPECT_EQ(sleep.gm.get(), b.t.object("controller").getComponent<flow::GameController>());
}

TEST(Teleporter, IgnoresEverythingButThePlayer) {
    for (const std::string teleporter : {"bed", "door"}) {
        Bedroom b;
        b.use(teleporter, "enemy");
        // A load requested by mistake would take effect in this frame.
        b.t.frames(1);
        EXPECT_EQ(b.t.world.prefs().getInt("Day"), 3) << teleporter;
        EXPECT_EQ(b.t.world.scenes().activeScene(), "Bedroom") << teleporter;
        EXPECT_FALSE(b.gone("controller") || b.gone("player") || b.gone("camera")) << teleporter;
    }
}

TEST(Teleporter, WithoutAControllerSleepStillAdvancesTheDayAndLoads) {
    TestWorld t;
    // The folder is set although the scene is given inline, because the teleporter still has to
    // find City in it.
    ASSERT_TRUE(t.world.scenes().setFolder(HARI_FIXTURES_DIR "/teleport"));
    t.world.prefs().setInt("Day", 3);
    t.load({{"objects",
             {{{"id", "camera"}},
              {{"id", "bed"}, {"components", {{{"type", "TeleporterSleep"}, {"kamera", "#camera"}}}}}}}});
    t.frames(1);
    t.world.sendMessage(t.object("bed"), "Tele");
    EXPECT_TRUE(logged(log::Level::Warning, "no game controller was found"));
    EXPECT_EQ(t.world.prefs().getInt("Day"), 4);
    t.frames(1);
    EXPECT_EQ(t.world.scenes().activeScene(), "City");
}

TEST(Teleporter, WithoutKameraTheLoadGoesOnAndTheFaultIsLogged) {
    Bedroom b;
    // Cleared after the fixture's first frame, so the fault is met when the teleporter is used.
    b.t.object("door").getComponent<flow::Teleporter>()->kamera = nullptr;
    b.use("door", "player");
    EXPECT_TRUE(logged(log::Level::Error, "kamera is not set"));
    b.t.frames(1);
    EXPECT_EQ(b.t.world.scenes().activeScene(), "Clubbing");
    // With no reference to it the teleporter cannot remove the camera, which then survives the
    // load through dontDestroyOnLoad.
    EXPECT_FALSE(b.gone("camera"));
}

} // namespace
} // namespace hari::test
