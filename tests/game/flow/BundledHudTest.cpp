/*
 * Loads the scenes and assets of the source tree and checks what the player sees and can press on
 * the interface. Two harnesses do this: Bundled loads one scene and steps frames, while
 * SceneFolderWorld also plays timed key and axis entries against a running scene. Expectations are
 * read from the components, from the drawn list, or from both. Stored values such as level, money
 * and day go into the preferences before the scene loads, because they are read as it opens.
 */
#include "support/SceneFolderWorld.h"
#include "support/TestWorld.h"

#include "engine/ads/SimulatedAdvertising.h"
#include "engine/platform/WindowPointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawnList.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchButton.h"
#include "game/combat/Status.h"
#include "game/events/EventActivator.h"
#include "game/flow/GameController.h"
#include "kits/controller/ThirdPersonCharacter.h"
#include "kits/menu/PauseController.h"

#include <algorithm>
#include <filesystem>

namespace hari::test {
namespace {

// The bundled scenes, each with its instance "gameController" of the GameHUD template.
struct Bundled {
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function in a way a
    // constructor does not allow. A failure here is recorded and the test goes on.
    Bundled() {
        const std::filesystem::path source(HARI_SOURCE_DIR);
        EXPECT_TRUE(t.world.loadAssets(source / "assets"));
        EXPECT_TRUE(t.world.scenes().setFolder(source / "scenes"));
    }
    // A failed load leaves only this method, not the calling test. The two frames give the scene
    // time to start and draw before anything is read.
    void play(const std::string& scene) {
        ASSERT_TRUE(t.world.scenes().loadNow(scene));
        t.frames(2);
    }
    flow::GameController& gc() { return *flow::GameController::instance(); }
    // Objects of the template instance carry its id as a prefix, so text("levelValue") reads
    // "gameController.levelValue". Usable only after play() has loaded a scene with that instance.
    std::string text(const std::string& id) { return t.object("gameController." + id).getComponent<Text>()->text; }

    TestWorld t;
};

TEST(BundledHud, EveryGameSceneShowsTheLevelTheBarAndThePauseMenu) {
    for (const std::string scene : {"Home", "School", "City", "SchoolNight", "Night", "Event", "Morning", "Clubbing"}) {
        // A new world for each scene, so no controller or stored value comes over from the one
        // before.
        Bundled b;
        b.t.world.prefs().setInt("PlayerLevel", 3);
        b.t.world.prefs().setInt("PlayerExp", 40);
        b.play(scene);
        EXPECT_EQ(b.gc().currentPlayer->name, "Hari") << scene;
        EXPECT_EQ(b.text("levelValue"), "3") << scene;
        EXPECT_EQ(b.gc().expSlider->value(), 40.0f) << scene;
        EXPECT_EQ(b.text("expText"), "EXP: 40%") << scene;
        EXPECT_EQ(b.text("messageLine"), "") << scene << ": no notices for developers";
        EXPECT_EQ(b.text("lookHint"), "Hold right mouse button to look around") << scene;
        EXPECT_TRUE(b.t.object("gameController.lookHint").activeInHierarchy()) << scene;
        auto& pause = *b.t.object("gameController.canvas").getComponent<kits::PauseController>();
        pause.Pause();
        EXPECT_TRUE(b.t.object("gameController.pauseMenu").activeSelf()) << scene;
        EXPECT_EQ(b.text("pauseTitle"), "Resume");
        pause.Resume();
        EXPECT_EQ(b.t.world.time.timeScale, 1.0f);
    }
}

TEST(BundledHud, EveryRoomOfTheDayShowsTheDayWithItsLabel) {
    // The morning counts the night that passed as it opens; the others show the stored day.
    struct Case {
        std::string scene, number;
    };
    for (const Case& c : {Case{"Home", "calendar"}, Case{"School", "dayBoard"}, Case{"Night", "dayBoard"},
                          Case{"Morning", "dayBoard"}}) {
        Bundled b;
        b.t.world.prefs().setInt("Day", 3);
        b.play(c.scene);
        // Read again after loading, since Morning raises the stored 3 to 4 as it opens. The number
        // on the board is compared with the store, then the store with the expected day.
        const int day = b.t.world.prefs().getInt("Day");
        const DrawnItem* label = b.t.world.drawn.find("dayLabel");
        const DrawnItem* number = b.t.world.drawn.find(c.number);
        ASSERT_TRUE(label && number) << c.scene;
        EXPECT_EQ(label->text, "Day") << c.scene;
        EXPECT_EQ(number->text, std::to_string(day)) << c.scene;
        EXPECT_EQ(day, c.scene == "Morning" ? 4 : 3) << c.scene;
    }
}

TEST(BundledHud, EscapeShowsThePauseMenuCentredAndAClickOnResumeGoesOn) {
    Bundled b;
    b.play("School");
    b.t.world.input.pressKey("escape");
    b.t.frames(1);
    b.t.world.input.releaseKey("escape");
    b.t.frames(2);
    ASSERT_FLOAT_EQ(b.t.world.time.timeScale, 0.0001f);
    const DrawnList& drawn = b.t.world.drawn;
    const DrawnItem* panel = drawn.find("gameController.pausePanel");
    ASSERT_TRUE(panel);
    // The middle of a 1280 by 720 screen.
    EXPECT_FLOAT_EQ(panel->rect.x + panel->rect.width / 2.0f, 640.0f);
    EXPECT_FLOAT_EQ(panel->rect.y + panel->rect.height / 2.0f, 360.0f);
    for (const char* label : {"Resume", "Options", "Load Game", "Main Menu"}) {
        const auto found = std::find_if(drawn.items().begin(), drawn.items().end(), [&](const DrawnItem& i) {
            return i.kind == DrawnItem::Kind::Button && i.text == label;
        });
        ASSERT_NE(found, drawn.items().end()) << label;
        EXPECT_TRUE(found->takesInput) << label;
        // The visible part is compared with the whole rectangle by area; equal to within one unit
        // means that nothing is cut off.
        EXPECT_NEAR(found->visible.width * found->visible.height, found->rect.width * found->rect.height, 1.0f)
            << label << " lies wholly on the screen";
        EXPECT_GE(found->rect.x, panel->rect.x) << label;
        EXPECT_LE(found->rect.y + found->rect.height, panel->rect.y + panel->rect.height) << label;
    }
    const auto resume = std::find_if(drawn.items().begin(), drawn.items().end(), [](const DrawnItem& i) {
        return i.kind == DrawnItem::Kind::Button && i.id == "gameController.resumeButton";
    });
    ASSERT_NE(resume, drawn.items().end());
    // The click lands on the middle of the visible part and travels through the pointer, so it has
    // to find the button on the screen instead of calling Resume() directly.
    WindowPointer pointer(b.t.world);
    pointer.click(
        {resume->visible.x + resume->visible.width / 2.0f, resume->visible.y + resume->visible.height / 2.0f});
    b.t.frames(1);
    EXPECT_EQ(b.t.world.time.timeScale, 1.0f);
    EXPECT_FALSE(b.t.world.drawn.find("gameController.resumeButton"));
}

TEST(BundledHud, ADeathLeadsToGameOverWithoutADevelopersNotice) {
    Bundled b;
    b.play("School");
    b.gc().currentController->Die();
    b.t.frames(1);
    EXPECT_EQ(b.text("messageLine"), "") << "no \"Restarting Scene...\"";
    // Just past the four seconds between the death and the game over.
    b.t.run(4.1f);
    EXPECT_TRUE(b.t.object("gameController.gameOver").activeSelf());
}

TEST(BundledHud, GoingToSleepCarriesTheLevelIntoTheNextSceneThroughTheStore) {
    Bundled b;
    b.play("Home");
    // The first gain fills the bar of 100 and reaches level 2, which saves. The further 20 are
    // earned after that save, so they arrive in School only if leaving the scene stores them too.
    b.gc().GainExperience(100);
    b.gc().GainExperience(20);
    flow::GameController* home = &b.gc();
    b.t.world.sendMessage(b.t.object("bed"), "Tele");
    b.t.frames(3);
    ASSERT_EQ(b.t.world.scenes().activeScene(), "School");
    EXPECT_NE(flow::GameController::instance(), home) << "the teleporter took the old controller away";
    EXPECT_EQ(b.gc().level, 2);
    EXPECT_EQ(b.text("levelValue"), "2");
    EXPECT_EQ(b.gc().currentExp, 20.0f) << "what was earned inside the level came along too";
    EXPECT_EQ(b.text("expText"), "EXP: 20%");
    EXPECT_EQ(b.gc().currentController->maxHealth, 105);
    EXPECT_EQ(b.t.world.findObjectsOfType<flow::GameController>().size(), 1u);
    // Counting objects by name also finds one whose GameController component is already gone,
    // which the search by type above would miss.
    const auto& objects = b.t.world.objects();
    EXPECT_EQ(std::count_if(objects.begin(), objects.end(), [](const auto& o) { return o->name == "Game Controller"; }),
              1)
        << "nothing of Home's controller is left behind";
}

/// A key pressed at `at` seconds and let go 0.05 s later.
nlohmann::json key(const std::string& name, double at) {
    // The "key" mark makes the name a key or pad button; entries without it name an input such as
    // "Fire1". key("down", 0.0) presses at 0 and releases at 0.05.
    return nlohmann::json::array(
        {{{"t", at}, {"press", name}, {"key", true}}, {{"t", at + 0.05}, {"release", name}, {"key", true}}});
}

std::string focused(const World& world) {
    // No focus gives "none", so a comparison fails with a readable text and a test can also expect
    // that nothing is focused.
    const Button* b = world.navigator.focused();
    return b ? b->gameObject().id : "none";
}

TEST(BundledHud, GameOverIsAnsweredByThePad) {
    struct Case {
        nlohmann::json steps;
        const char* scene;
    };
    // The first case presses the focused Try Again. The second holds the stick at -1 for a tenth
    // of a second, which moves the focus on to the entry for the main menu, and lets it return to
    // 0 before the press.
    const std::vector<Case> cases{
        {key("joystick button 0", 0.2), "School"},
        {nlohmann::json::array({{{"t", 0.2}, {"axis", "joystick y"}, {"value", -1}},
                                {{"t", 0.3}, {"axis", "joystick y"}, {"value", 0}},
                                {{"t", 0.5}, {"press", "joystick button 0"}, {"key", true}},
                                {{"t", 0.55}, {"release", "joystick button 0"}, {"key", true}}}),
         "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        SceneFolderWorld w(bundledScenes(), "School");
        w.run(1.0f);
        // The death enters through Status here, and the five seconds after it cover the four until
        // the game over.
        w.object("player").getComponent<combat::Status>()->Death();
        w.run(5.0f);
        ASSERT_TRUE(w.object("gameController.gameOver").activeInHierarchy());
        EXPECT_EQ(focused(w.world), "gameController.tryAgainButton");
        const DrawnItem* tryAgain = w.drawnButton("gameController.tryAgainButton");
        ASSERT_NE(tryAgain, nullptr);
        EXPECT_TRUE(tryAgain->selected && tryAgain->takesInput) << "Try Again shows the focus and takes a press";
        w.play(c.steps, 6.0f);
        EXPECT_EQ(w.active(), c.scene);
        // The scene is called School before and after Try Again, so the name alone proves no
        // restart; the hidden panel does.
        if (w.active() == "School") {
            EXPECT_FALSE(w.object("gameController.gameOver").activeInHierarchy()) << "the school starts over";
        }
    }
}

TEST(BundledHud, ThePauseMenuIsDrivenByTheKeyboardWhileGameTimeStands) {
    SceneFolderWorld w(bundledScenes(), "School");
    w.run(1.0f);
    // Each play() counts its entry times from its own start, which is why the keys below are all
    // at 0.0.
    w.play(key("escape", 0.0), 0.2f);
    ASSERT_TRUE(w.object("gameController.pauseMenu").activeInHierarchy());
    EXPECT_EQ(focused(w.world), "gameController.resumeButton");
    const DrawnItem* resume = w.drawnButton("gameController.resumeButton");
    ASSERT_NE(resume, nullptr);
    EXPECT_TRUE(resume->selected) << "the pause menu draws, with the focus on Resume";
    // Looks the text up at each call, because the focus changes it between the checks.
    const auto title = [&] { return w.object("gameController.pauseTitle").getComponent<Text>()->text; };
    w.play(key("down", 0.0), 0.2f);
    EXPECT_EQ(focused(w.world), "gameController.optionsButton");
    EXPECT_EQ(title(), "Options") << "the focus hovers its entry, so the texts follow it";
    EXPECT_TRUE(w.object("gameController.pauseOptions").activeInHierarchy());
    w.play(key("up", 0.0), 0.2f);
    EXPECT_EQ(title(), "Resume");
    w.play(key("return", 0.0), 0.5f);
    EXPECT_FALSE(w.object("gameController.pauseMenu").activeInHierarchy());
    EXPECT_EQ(w.world.time.timeScale, 1.0f);
    EXPECT_EQ(focused(w.world), "none");
}

TEST(BundledHud, MoneyShowsBesideTheLevelAndFollowsTheStore) {
    // The club takes its cover charge as it opens; the wardrobe shows the purse with its own line.
    struct Case {
        std::string scene, value;
        int before;
        std::string shown;
    };
    // The club's cover charge is 5, so 12 becomes 7 there, while the other two scenes show the
    // stored amount untouched.
    for (const Case& c :
         {Case{"Home", "gameController.moneyValue", 12, "12"}, Case{"Clubbing", "gameController.moneyValue", 12, "7"},
          Case{"Wardrobe", "moneyValue", 12, "12"}}) {
        Bundled b;
        b.t.world.prefs().setInt("Money", c.before);
        b.play(c.scene);
        const auto shown = [&] {
            const DrawnItem* value = b.t.world.drawn.find(c.value);
            return value ? value->text : "(not drawn)";
        };
        EXPECT_EQ(shown(), c.shown) << c.scene;
        // Written straight to the store: the line must follow it within a frame, not just show
        // what it read on loading.
        b.t.world.prefs().setInt("Money", 30);
        b.t.frames(1);
        EXPECT_EQ(shown(), "30") << c.scene;
    }
    Bundled b;
    b.play("School");
    ASSERT_NE(b.t.world.drawn.find("gameController.moneyLabel"), nullptr);
    EXPECT_EQ(b.t.world.drawn.find("gameController.moneyLabel")->text, "Money");
    EXPECT_EQ(b.text("moneyValue"), "0") << "nothing earned yet";
}

TEST(BundledHud, TheTouchAttackButtonShowsASwordAndAWordNotItsInputName) {
    Bundled b;
    b.play("School");
    EXPECT_EQ(b.t.object("gameController.fireButton").getComponent<TouchButton>()->button, "Fire1");
    const DrawnList& drawn = b.t.world.drawn;
    const DrawnItem* button = drawn.find("gameController.fireButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text, "Attack");
    EXPECT_TRUE(button->takesInput);
    const DrawnItem* icon = drawn.find("gameController.fireButtonIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->sprite, "AttackIcon");
    for (const DrawnItem& item : drawn.items())
        EXPECT_NE(item.text, "Fire1") << item.name;
}

// The advertisement is drawn over everything, so the game-over words wait until it has closed,
// as the player reads the screen.
TEST(BundledHud, GameOverIsNeverDrawnUnderAnAdvertisement) {
    Bundled b;
    AdSettings everyTime;
    // With no waiting time between interstitials, an earlier one cannot keep back the one the game
    // over asks for.
    everyTime.interstitialInterval = 0.0f;
    b.t.world.setAds(std::make_unique<SimulatedAdvertising>(b.t.world.time, AdMode::Overlay, everyTime));
    b.play("School");
    const auto drawn = [&](const auto& matches) {
        const std::vector<DrawnItem>& items = b.t.world.drawn.items();
        return std::any_of(items.begin(), items.end(), matches);
    };
    const auto advertisement = [](const DrawnItem& item) { return item.name == "Advertisement"; };
    const auto gameOver = [](const DrawnItem& item) { return item.text == "GAME OVER"; };
    b.gc().currentController->Die();
    bool adSeen = false;
    // Twelve seconds at 60 frames each: four until the game over, the rest for the advertisement
    // to run and close.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        b.t.frames(1);
        const bool ad = drawn(advertisement);
        // Only an advertisement after frame 240, four seconds in, counts as the one for the game
        // over.
        adSeen = adSeen || (ad && frame > 60 * 4);
        ASSERT_FALSE(ad && drawn(gameOver)) << "frame " << frame;
        // Pressing on every frame catches the first moment at which the advertisement can be
        // closed.
        if (ad)
            b.t.world.ads().pressButton();
    }
    EXPECT_TRUE(adSeen) << "the game over asked for an advertisement";
    EXPECT_TRUE(drawn(gameOver)) << "and showed its own screen once it closed";
}

} // namespace
} // namespace hari::test
