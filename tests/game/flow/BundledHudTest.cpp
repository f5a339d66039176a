#include "support/TestWorld.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchButton.h"
#include "game/flow/GameController.h"
#include "kits/controller/ThirdPersonCharacter.h"
#include "kits/menu/PauseController.h"

#include <algorithm>
#include <filesystem>

namespace hari::test {
namespace {

// The bundled scenes, each with its instance "gameController" of the GameHUD template.
struct Bundled {
    Bundled() {
        const std::filesystem::path source(HARI_SOURCE_DIR);
        EXPECT_TRUE(t.world.loadAssets(source / "assets"));
        EXPECT_TRUE(t.world.scenes().setFolder(source / "scenes"));
    }
    void play(const std::string& scene) {
        ASSERT_TRUE(t.world.scenes().loadNow(scene));
        t.frames(2);
    }
    flow::GameController& gc() { return *flow::GameController::instance(); }
    std::string text(const std::string& id) { return t.object("gameController." + id).getComponent<Text>()->text; }

    TestWorld t;
};

TEST(BundledHud, EveryGameSceneShowsTheLevelTheBarAndThePauseMenu) {
    for (const std::string scene : {"Home", "School", "City", "SchoolNight", "Night", "Event", "Morning", "Clubbing"}) {
        Bundled b;
        b.t.world.prefs().setInt("PlayerLevel", 3);
        b.t.world.prefs().setInt("PlayerExp", 40);
        b.play(scene);
        EXPECT_EQ(b.gc().currentPlayer->name, "Hari") << scene;
        EXPECT_EQ(b.text("levelValue"), "3") << scene;
        EXPECT_EQ(b.gc().expSlider->value(), 40.0f) << scene;
        EXPECT_EQ(b.text("expText"), "EXP: 0%") << scene << ": the controller writes the text on gains only";
        auto& pause = *b.t.object("gameController.canvas").getComponent<kits::PauseController>();
        pause.Pause();
        EXPECT_TRUE(b.t.object("gameController.pauseMenu").activeSelf()) << scene;
        EXPECT_EQ(b.text("pauseTitle"), "Resume");
        pause.Resume();
        EXPECT_EQ(b.t.world.time.timeScale, 1.0f);
    }
}

TEST(BundledHud, GoingToSleepCarriesTheLevelIntoTheNextSceneThroughTheStore) {
    Bundled b;
    b.play("Home");
    b.gc().GainExperience(100);
    flow::GameController* home = &b.gc();
    b.t.world.sendMessage(b.t.object("bed"), "Tele");
    b.t.frames(3);
    ASSERT_EQ(b.t.world.scenes().activeScene(), "School");
    EXPECT_NE(flow::GameController::instance(), home) << "the teleporter took the old controller away";
    EXPECT_EQ(b.gc().level, 2);
    EXPECT_EQ(b.text("levelValue"), "2");
    EXPECT_EQ(b.gc().currentController->maxHealth, 105);
    EXPECT_EQ(b.t.world.findObjectsOfType<flow::GameController>().size(), 1u);
    const auto& objects = b.t.world.objects();
    EXPECT_EQ(std::count_if(objects.begin(), objects.end(), [](const auto& o) { return o->name == "Game Controller"; }),
              1)
        << "nothing of Home's controller is left behind";
}

TEST(BundledHud, MoneyShowsBesideTheLevelAndFollowsTheStore) {
    // The club takes its cover charge as it opens; the wardrobe shows the purse with its own line.
    struct Case {
        std::string scene, value;
        int before;
        std::string shown;
    };
    for (const Case& c : {Case{"Home", "gameController.moneyValue", 12, "12"},
                          Case{"Clubbing", "gameController.moneyValue", 12, "7"},
                          Case{"Wardrobe", "moneyValue", 12, "12"}}) {
        Bundled b;
        b.t.world.prefs().setInt("Money", c.before);
        b.play(c.scene);
        EXPECT_EQ(b.t.object(c.value).getComponent<Text>()->text, c.shown) << c.scene;
        b.t.world.prefs().setInt("Money", 30);
        b.t.frames(1);
        EXPECT_EQ(b.t.object(c.value).getComponent<Text>()->text, "30") << c.scene;
    }
    Bundled b;
    b.play("School");
    EXPECT_EQ(b.text("moneyLabel"), "Money");
    EXPECT_EQ(b.text("moneyValue"), "0") << "nothing earned yet";
}

TEST(BundledHud, TheTouchAttackButtonShowsASwordAndAWordNotItsInputName) {
    Bundled b;
    b.play("School");
    EXPECT_EQ(b.t.object("gameController.fireButton").getComponent<TouchButton>()->button, "Fire1");
    EXPECT_EQ(b.text("fireButtonLabel"), "Attack");
    EXPECT_EQ(b.t.object("gameController.fireButtonIcon").getComponent<Image>()->sprite.name, "AttackIcon");
    for (const Text* text : b.t.world.findObjectsOfType<Text>())
        EXPECT_NE(text->text, "Fire1") << text->gameObject().name;
}

} // namespace
} // namespace hari::test
