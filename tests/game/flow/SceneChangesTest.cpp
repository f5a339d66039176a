/*
 * Puts scene-changing components into a world opened on the bundled scenes or the flow fixtures,
 * then triggers them by message, by direct call or by letting time pass. A request first shows as
 * the pending scene, and the active scene changes only as frames run, so some checks read the
 * request and others wait for the arrival. Advertisement counts and the "sceneToLoad" preference
 * are the side effects watched along the way. Each test builds its own world.
 */
#include "game/events/ReloadScene.h"
#include "game/flow/ChangeScene.h"
#include "game/flow/SceneButtons.h"

#include "support/CountingAds.h"
#include "support/SceneFolderWorld.h"

namespace hari::test {
namespace {

TEST(SceneButtons, EachButtonLoadsItsNameAndShowsItsAdvertisement) {
    struct Case {
        const char* button;
        std::string name;
        // Empty means that no load may be pending after the call.
        std::optional<std::string> loads;
        int ads;
        std::string sceneToLoad;
    };
    const std::vector<Case> cases{
        {"ButtonScene", "LoadingScreen", "LoadingScreen", 0, "Home"},
        {"ButtonScene", "", std::nullopt, 0, ""},
        {"ButtonScenez", "School", "School", 1, ""},
        {"ButtonScenez", "", std::nullopt, 1, ""},
        {"ChangeSceneAds", "City", "City", 1, ""},
        {"ChangeSceneAds", "", std::nullopt, 0, ""},
        {"UIButtonScenes", "Home", "Home", 0, ""},
        {"UIButtonScenes", "", std::nullopt, 0, ""},
        {"UIButtonScenes", "../Home", std::nullopt, 0, ""},
    };
    for (const Case& c : cases) {
        // The world takes over the CountingAds object, so the count lives in a shared AdRequests
        // that the test can still read.
        auto ads = std::make_shared<AdRequests>();
        SceneFolderWorld w(bundledScenes(), "MainMenu");
        w.world.setAds(std::make_unique<CountingAds>(ads));
        GameObject& holder = w.world.createObject("Button");
        // Created by registered type name, so one loop serves four classes with no common base
        // beyond Component.
        Component& button = holder.addComponent(*types().find(c.button));
        // Set before the call, because LoadScene stores it. In the second row the field is "Home"
        // too, yet the empty scene name must keep the preference empty.
        if (auto* handshake = dynamic_cast<flow::ButtonScene*>(&button))
            handshake->newGameSceneName = "Home";
        w.world.call(button, "LoadScene", c.name);
        // Read before a frame runs, so this is the request itself and not the arrival.
        EXPECT_EQ(w.world.scenes().pendingScene(), c.loads) << c.button << " '" << c.name << "'";
        EXPECT_EQ(ads->interstitials, c.ads) << c.button << " '" << c.name << "'";
        EXPECT_EQ(w.world.prefs().getString("sceneToLoad"), c.sceneToLoad) << c.button << " '" << c.name << "'";
    }
}

TEST(SceneButtons, TheHandshakeTargetIsGoneOnceTheLoadingSceneStartedAndASecondEntryLandsInTheMenu) {
    SceneFolderWorld w(bundledScenes(), "Start");
    GameObject& holder = w.world.createObject("Buttons");
    auto& handshake = holder.addComponent<flow::ButtonScene>();
    handshake.newGameSceneName = "Home";
    handshake.LoadScene("LoadingScreen");
    EXPECT_EQ(w.world.prefs().getString("sceneToLoad"), "Home");
    // These frames let the pending load happen and the loading scene start, which takes the key
    // out of the preferences.
    w.frames(2);
    ASSERT_EQ(w.active(), "LoadingScreen");
    EXPECT_FALSE(w.world.prefs().hasKey("sceneToLoad"));
    ASSERT_TRUE(w.runUntil("Home", 30.0f));
    // This button type stores no target, so the loading scene finds no key and goes on to
    // MainMenu.
    w.world.createObject("Buttons").addComponent<flow::UIButtonScenes>().LoadScene("LoadingScreen");
    EXPECT_TRUE(w.runUntil("LoadingScreen", 1.0f));
    EXPECT_TRUE(w.runUntil("MainMenu", 30.0f));
}

TEST(SceneButtons, QuitAsksTheGameToEnd) {
    SceneFolderWorld w(bundledScenes(), "MainMenu");
    w.world.createObject("Quit").addComponent<flow::Keluar>().Quitgaming();
    EXPECT_TRUE(w.world.quitRequested());
}

TEST(ChangeScene, LoadsItsSceneTenSecondsOfGameTimeAfterItStarts) {
    SceneFolderWorld w(bundledScenes(), "Home");
    GameObject& holder = w.world.createObject("Countdown");
    holder.addComponent<flow::ChangeScene>();
    w.run(5.0f);
    // Twenty seconds pass at scale zero. Counted in real time they would bring the total to 25 and
    // the scene would have changed.
    w.world.time.timeScale = 0.0f;
    w.run(20.0f);
    EXPECT_EQ(w.active(), "Home") << "a paused game does not count down";
    w.world.time.timeScale = 1.0f;
    // 5.0 + 4.9 makes 9.9 seconds of game time, just short of ten; the 0.3 allowed below reaches
    // 10.2.
    w.run(4.9f);
    EXPECT_EQ(w.active(), "Home");
    EXPECT_TRUE(w.runUntil("MainMenu", 0.3f));
}

TEST(ChangeScene, BothChangeMapsLoadAtOnceAndTheMenusReloadWaitsForIt) {
    SceneFolderWorld w(bundledScenes(), "Home");
    GameObject& holder = w.world.createObject("Changes");
    auto& reload = holder.addComponent<flow::ReloadScene>();
    reload.teleportToMap = "School";
    w.run(3.0f);
    EXPECT_EQ(w.world.scenes().pendingScene(), std::nullopt) << "nothing until ChangeMap";
    reload.ChangeMap();
    EXPECT_EQ(w.world.scenes().pendingScene(), "School");
    auto& change = holder.addComponent<flow::ChangeScene>();
    change.teleportToMap = "City";
    // The later request replaces the pending "School". No frame runs after the component is added,
    // so its own countdown plays no part.
    change.ChangeMap();
    EXPECT_EQ(w.world.scenes().pendingScene(), "City");
}

TEST(ReloadScene, TheEventModulesReloadRestartsTheSceneEveryDelay) {
    SceneFolderWorld w(flowFixtures(), "Yard");
    nlohmann::json scene = {{"objects",
                             {{{"id", "reloader"}, {"components", {{{"type", "events.ReloadScene"}, {"delay", 2}}}}},
                              {{"id", "player"}, {"position", {1, 0, 2}}}}}};
    w.load(scene);
    // Forgets messages from the setup, so the "loaded" line checked below can only come from the
    // reload.
    log::clear();
    // Moved off its starting place, so that a fresh scene can be told from the old one.
    w.object("player").setPosition({5, 0, 5});
    w.run(1.9f);
    EXPECT_EQ(w.object("player").position(), math::Vec3(5, 0, 5));
    // Total time is now 2.1 seconds, just past the delay of 2.
    w.run(0.2f);
    EXPECT_TRUE(logged(log::Level::Info, "Scene 'Yard' loaded"));
    EXPECT_EQ(w.object("player").position(), math::Vec3(1, 0, 2)) << "the scene of its build index, fresh";
}

} // namespace
} // namespace hari::test
