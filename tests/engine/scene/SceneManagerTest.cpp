/*
 * Asks a SceneManager for scene changes, runs frames of a TestWorld, and then checks the active
 * scene, the objects found by id, the journal and the log. An accepted change takes effect at the
 * end of a frame, so checks made before frames() still see the old scene. Background loads are
 * followed through the AsyncLoad handle they return, whose flags tell held, finished and failed
 * loads apart. Fixture clears the journal and the log once its first scene has started, so the
 * tests that use it read only the entries they cause.
 */
#include "engine/scene/SceneManager.h"

#include "support/Probe.h"
#include "support/TestWorld.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hari::test {
namespace {

using Lines = std::vector<std::string>;

// A world playing Start of the basic fixtures, between frames, with the journal cleared.
struct Fixture {
    // The probe types are registered before the load because a scene file can only use component
    // types that are already known. The single frame lets the start calls of the first scene
    // happen before the journal is cleared.
    Fixture() : scenes(t.world.scenes()) {
        registerProbes();
        EXPECT_TRUE(scenes.setFolder(HARI_FIXTURES_DIR "/scenes-basic"));
        EXPECT_TRUE(scenes.loadNow("Start"));
        t.frames(1);
        journal().clear();
        log::clear();
    }
    bool has(const std::string& id) const { return t.world.findById(id) != nullptr; }

    TestWorld t;
    // Refers into t, so t must stay declared above it: members are built in declaration order.
    SceneManager& scenes;
};

TEST(SceneManager, TheBuildListGivesNamesAndIndices) {
    Fixture f;
    EXPECT_EQ(f.scenes.buildList(), (Lines{"Start", "Second", "Third", "Broken"}));
    EXPECT_EQ(f.scenes.activeScene(), "Start");
    EXPECT_EQ(f.scenes.activeBuildIndex(), 0);
    EXPECT_EQ(f.scenes.buildIndex("Third"), 2);
    // The lookup is case-sensitive, and -1 stands for a name that is not in the list.
    EXPECT_EQ(f.scenes.buildIndex("third"), -1);
    // Indices count from zero in build list order: Start is 0, Second is 1, Third is 2.
    EXPECT_TRUE(f.scenes.loadScene(2));
    f.t.frames(1);
    EXPECT_EQ(f.scenes.activeScene(), "Third");
    EXPECT_EQ(f.scenes.activeBuildIndex(), 2);
}

TEST(SceneManager, ABuildListNamesOnlyScenesInsideItsFolder) {
    TestWorld t;
    // One bad entry is enough to make setFolder report failure, yet the valid ones are kept: Start
    // stays usable beside a path, a number and a name without a file.
    EXPECT_FALSE(t.world.scenes().setFolder(HARI_FIXTURES_DIR "/scenes-badbuild"));
    EXPECT_EQ(t.world.scenes().buildList(), (Lines{"Start"}));
    EXPECT_TRUE(logged(log::Level::Error, "\"../scenes-basic/Start\" is not a scene name"));
    EXPECT_TRUE(logged(log::Level::Error, "7 is not a scene name"));
    EXPECT_TRUE(logged(log::Level::Error, "scene 'Gone' has no file"));
}

TEST(SceneManager, LoadingReplacesTheSceneAtTheEndOfTheFrame) {
    Fixture f;
    // True means that the request was accepted, not that the scene has changed, as the next check
    // shows.
    EXPECT_TRUE(f.scenes.loadScene("Second"));
    EXPECT_EQ(f.scenes.activeScene(), "Start");
    f.t.frames(1);
    EXPECT_EQ(f.scenes.activeScene(), "Second");
    EXPECT_FALSE(f.has("start"));
    EXPECT_TRUE(f.has("second"));
    EXPECT_FLOAT_EQ(f.t.world.render.ambient.x, 0.5f);
    // The old scene plays its whole last frame; the new one is created at its end and starts
    // in the next frame.
    EXPECT_EQ(journalOf("update"), (Lines{"keeper", "start"}));
    // keeper goes as well, because dontDestroyOnLoad is not set on it here.
    EXPECT_EQ(journalOf("destroy"), (Lines{"keeper", "start"}));
    EXPECT_EQ(journalOf("create"), (Lines{"second"}));
    EXPECT_TRUE(journalOf("start").empty());
    f.t.frames(1);
    EXPECT_EQ(journalOf("start"), (Lines{"second"}));
}

TEST(SceneManager, NamesOutsideTheBuildListAreRefusedAndTheSceneStays) {
    for (const char* name : {"Missing", "../scenes-basic/Second", "..", "templates/Crate", "second", ""}) {
        // A fresh fixture for each name clears the log, so an error logged for the previous name
        // cannot satisfy the check for this one.
        Fixture f;
        EXPECT_FALSE(f.scenes.loadScene(name)) << name;
        EXPECT_TRUE(logged(log::Level::Error, "is not in the build list; the current scene stays")) << name;
        std::shared_ptr<AsyncLoad> load = f.scenes.loadSceneAsync(name);
        f.t.frames(2);
        // A failed load never sets isDone, so a loop that waits for isDone alone would not end; it
        // has to look at failed too.
        EXPECT_TRUE(load->failed && !load->isDone) << name << ": a waiter can tell it will never finish";
        EXPECT_EQ(f.scenes.activeScene(), "Start") << name;
        EXPECT_TRUE(f.has("start")) << name;
    }
    Fixture f;
    // The list has four entries, so the valid indices are 0 to 3 and 4 is the first one past the
    // end.
    EXPECT_FALSE(f.scenes.loadScene(4));
    EXPECT_FALSE(f.scenes.loadScene(-1));
    EXPECT_TRUE(logged(log::Level::Error, "There is no scene with build index 4"));
}

TEST(SceneManager, AFaultySceneInTheBuildListIsRefusedWhole) {
    Fixture f;
    // The name is in the build list, so the request is accepted. The fault in the file comes out
    // only when the frames run, and shows in the log and in the scene that stays, not in this
    // return value.
    EXPECT_TRUE(f.scenes.loadScene("Broken"));
    f.t.frames(2);
    EXPECT_EQ(f.scenes.activeScene(), "Start");
    EXPECT_TRUE(f.has("start"));
    EXPECT_FALSE(f.has("fine"));
    // Both lists being empty shows that the fault was found before any probe of the new scene was
    // created or any of the old one destroyed.
    EXPECT_TRUE(journalOf("create").empty());
    EXPECT_TRUE(journalOf("destroy").empty());
    EXPECT_TRUE(logged(log::Level::Error, "Broken.json: object 'bad', field 'TestProbe.count': expected an integer"));

    std::shared_ptr<AsyncLoad> load = f.scenes.loadSceneAsync("Broken");
    f.t.frames(2);
    EXPECT_TRUE(load->failed && !load->isDone) << "a background load of it fails too";
    EXPECT_EQ(f.scenes.activeScene(), "Start");
}

TEST(SceneManager, ObjectsMarkedToSurviveStayWithTheirChildren) {
    Fixture f;
    GameObject& keeper = *f.t.world.findById("keeper");
    // The mark is set on the parent only; the child is kept because it belongs to it.
    keeper.dontDestroyOnLoad = true;
    // A Ref turns false once its object is destroyed, so it can still be asked after the change,
    // when a plain reference to start would dangle.
    Ref<GameObject> kept = keeper;
    Ref<GameObject> keptChild = *f.t.world.findById("kept-child");
    Ref<GameObject> start = *f.t.world.findById("start");
    f.scenes.loadScene("Second");
    f.t.frames(1);
    EXPECT_TRUE(kept && keptChild);
    EXPECT_FALSE(start);
    EXPECT_EQ(keptChild->parent(), kept.get());
    f.scenes.loadScene("Third");
    f.t.frames(1);
    EXPECT_TRUE(kept && keptChild);
    EXPECT_FALSE(f.has("second"));
    // The journal covers both changes: start went with the first and second with the next, while
    // keeper appears in neither.
    EXPECT_EQ(journalOf("destroy"), (Lines{"start", "second"}));
    EXPECT_EQ(journalOf("create"), (Lines{"second", "third"})) << "the survivor is not created again";
}

TEST(SceneManager, TheLoadedNotificationComesAfterTheNewObjectsExist) {
    Fixture f;
    GameObject& keeper = *f.t.world.findById("keeper");
    keeper.dontDestroyOnLoad = true;
    Lines seen;
    // The handle ties the listener to the life of a component. The line is put together from the
    // state of the world at the moment of the call: the scene name, then " with second" if that
    // object exists, then " created" if the journal has create entries, which gives "Second with
    // second created".
    f.scenes.onSceneLoaded(keeper.getComponent<SceneProbe>()->handle(), [&](const std::string& scene) {
        seen.push_back(scene + (f.has("second") ? " with second" : "") + (f.has("start") ? " with start" : "") +
                       (journalOf("create").empty() ? "" : " created"));
    });
    // This owner belongs to the scene being replaced, so it is destroyed by the very load that
    // would notify it.
    f.scenes.onSceneLoaded(f.t.world.findById("start")->getComponent<SceneProbe>()->handle(),
                           [&](const std::string& scene) { seen.push_back("gone " + scene); });
    f.scenes.loadScene("Second");
    f.t.frames(1);
    EXPECT_EQ(seen, (Lines{"Second with second created"})) << "a listener whose owner is gone hears nothing";
}

TEST(SceneManager, ABackgroundLoadWaitsWhileItsActivationIsHeld) {
    Fixture f;
    std::shared_ptr<AsyncLoad> load = f.scenes.loadSceneAsync("Second");
    ASSERT_TRUE(load);
    // Has to be set before the frames run, or the load could activate its scene as soon as it is
    // ready.
    load->allowSceneActivation = false;
    f.t.frames(1);
    // Progress moves in steps: 0.45 after the first frame, 0.9 when the load is ready but held,
    // and 1.0 only once the scene is active.
    EXPECT_FLOAT_EQ(load->progress, 0.45f) << "the file is read first";
    EXPECT_FALSE(load->isReady());
    f.t.frames(2);
    EXPECT_TRUE(load->isReady());
    EXPECT_EQ(f.scenes.activeScene(), "Start");
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_TRUE(journalOf("create").empty()) << "nothing of the held scene runs";
    // Letting go needs no second request; the scene changes within the next frame.
    load->allowSceneActivation = true;
    f.t.frames(1);
    EXPECT_EQ(f.scenes.activeScene(), "Second");
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_TRUE(f.has("second"));
}

TEST(SceneManager, AnAbandonedBackgroundLoadNeverBlocksALaterChange) {
    struct Case {
        const char* what;
        // The later request, made while the first background load is still held.
        std::function<void(SceneManager&)> change;
    };
    const std::vector<Case> cases{
        {"loadScene", [](SceneManager& s) { s.loadScene("Third"); }},
        {"another background load", [](SceneManager& s) { s.loadSceneAsync("Third"); }},
        {"by build index", [](SceneManager& s) { s.loadScene(2); }},
    };
    for (const Case& c : cases) {
        Fixture f;
        std::shared_ptr<AsyncLoad> held = f.scenes.loadSceneAsync("Second");
        held->allowSceneActivation = false;
        f.t.frames(2);
        c.change(f.scenes);
        EXPECT_TRUE(held->failed) << c.what << ": whoever waits for the dropped load learns it";
        // The caller gives up its handle here, so the following frames run with nobody waiting for
        // the load. The block after the loop keeps the handle instead.
        held.reset();
        f.t.frames(2);
        EXPECT_EQ(f.scenes.activeScene(), "Third") << c.what;
        EXPECT_FALSE(f.has("second")) << c.what;
        f.t.frames(3);
        EXPECT_EQ(f.scenes.activeScene(), "Third") << c.what << ": the dropped load never comes back";
    }

    Fixture f;
    std::shared_ptr<AsyncLoad> held = f.scenes.loadSceneAsync("Second");
    held->allowSceneActivation = false;
    f.t.frames(1);
    f.scenes.loadScene("Third");
    f.t.frames(1);
    // Third is already active at this point. The handle still exists, so its flag can be set, but
    // the manager no longer acts on it.
    held->allowSceneActivation = true;
    f.t.frames(2);
    EXPECT_EQ(f.scenes.activeScene(), "Third") << "letting a dropped load go on changes nothing";
    EXPECT_FALSE(held->isDone);
}

TEST(SceneManager, ADirectLoadAskedForFirstWinsOverABackgroundLoadOfTheSameFrame) {
    // A continue button asks for the saved scene directly and then for a held fade into the
    // loading scene: the saved scene comes, and the background load is given up at once.
    Fixture f;
    ASSERT_TRUE(f.scenes.loadScene("Second"));
    // A load that is given up at once still returns a handle, already marked failed, so the flag
    // can be set on it without a null check.
    std::shared_ptr<AsyncLoad> fade = f.scenes.loadSceneAsync("Third");
    fade->allowSceneActivation = false;
    EXPECT_TRUE(fade->failed);
    EXPECT_EQ(f.scenes.backgroundLoad(), nullptr);
    f.t.frames(1);
    EXPECT_EQ(f.scenes.activeScene(), "Second");
    f.t.frames(3);
    EXPECT_EQ(f.scenes.activeScene(), "Second");
    ASSERT_TRUE(f.scenes.loadScene("Third"));
    f.t.frames(1);
    EXPECT_EQ(f.scenes.activeScene(), "Third") << "and holds up no later change";
}

TEST(SceneManager, ABackgroundLoadOfAFaultySceneFailsAndTheSceneStays) {
    Fixture f;
    std::shared_ptr<AsyncLoad> load = f.scenes.loadSceneAsync("Broken");
    f.t.frames(3);
    EXPECT_TRUE(load->failed);
    EXPECT_FALSE(load->isReady());
    EXPECT_EQ(f.scenes.activeScene(), "Start");
    EXPECT_EQ(f.scenes.backgroundLoad(), nullptr);
    // A name outside the build list fails in the call itself, so no frame is needed before reading
    // the flag. Broken above fails only once its file is read.
    EXPECT_TRUE(f.scenes.loadSceneAsync("../Start")->failed);
}

TEST(SceneManager, TemplatesLoadFromTheirFolderAndCopiesPointIntoThemselves) {
    Fixture f;
    // The probe on start refers to the template through its target, which gives the test the
    // template's root without asking templateRoot for it.
    const SceneProbe& spawner = *f.t.world.findById("start")->getComponent<SceneProbe>();
    ASSERT_TRUE(spawner.target);
    const GameObject& crate = *spawner.target;
    EXPECT_EQ(crate.name, "Crate");
    EXPECT_FALSE(crate.activeInHierarchy()) << "a template is not in the world";
    EXPECT_EQ(f.t.world.find("Crate"), nullptr);
    EXPECT_EQ(f.t.world.findWithTag("Crate"), nullptr);

    GameObject& first = f.t.world.instantiate(crate, math::Vec3{4, 0, 0});
    GameObject& second = f.t.world.instantiate(crate, math::Vec3{-4, 0, 0});
    // A parent is created before its child, and the first copy is complete before the second
    // begins.
    EXPECT_EQ(journalOf("create"), (Lines{"crate", "lid", "crate", "lid"}));
    for (GameObject* copy : {&first, &second}) {
        ASSERT_EQ(copy->children().size(), 1u);
        GameObject& lid = *copy->children().front();
        const SceneProbe& root = *copy->getComponent<SceneProbe>();
        // References that stay inside the template are redirected to the matching parts of the
        // same copy: the root's target and peer lead to its own lid, and the lid's target leads
        // back to its own root. With two copies, a link into the other copy or into the template
        // would show.
        EXPECT_EQ(root.target.get(), &lid);
        EXPECT_EQ(root.peer.get(), lid.getComponent<SceneProbe>());
        EXPECT_EQ(lid.getComponent<SceneProbe>()->target.get(), copy);
        EXPECT_EQ(root.count, 3);
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_NEAR(lid.position().y, 1.0f, 1e-5f);
        EXPECT_NE(copy->id.front(), '@') << "a copy is not the template";
    }
    EXPECT_NEAR(first.position().x, 4.0f, 1e-5f);
    EXPECT_EQ(f.t.world.findAllWithTag("Crate").size(), 2u);

    std::string error;
    // The same address as the crate reached through the probe shows that the template was not
    // built a second time.
    EXPECT_EQ(f.scenes.templateRoot("Crate", error), &crate) << "a template is read once";
    // A refused name gives null and puts the reason into error.
    EXPECT_EQ(f.scenes.templateRoot("../Start", error), nullptr);
    EXPECT_NE(error.find("is not a template name"), std::string::npos);
    EXPECT_EQ(f.scenes.templateRoot("Nowhere", error), nullptr);
    EXPECT_NE(error.find("no template 'Nowhere'"), std::string::npos);

    // Copied as a string, because first is destroyed together with the scene and its id could not
    // be read afterwards.
    const std::string firstId = first.id;
    f.scenes.loadScene("Second");
    f.t.frames(1);
    EXPECT_FALSE(f.has(firstId));
    EXPECT_EQ(f.t.world.findWithTag("Crate"), nullptr) << "copies belong to the scene they were made in";
}

} // namespace
} // namespace hari::test
