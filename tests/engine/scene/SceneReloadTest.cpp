/*
 * Exercises reloading the scene in play after its files have changed on disk. The fixture writes a
 * small folder with two scenes and a template and loads Room; the tests then edit files, ask for a
 * reload and run a frame, since the request takes effect at the end of a frame. A good file
 * replaces the scene's objects and a faulty one leaves them untouched, while preferences and
 * objects marked to survive loads stay.
 */
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputTimeline.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace hari::test {
namespace {

namespace fs = std::filesystem;

/// A scenes folder written by the test, whose files it edits while the scene plays.
class SceneReloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepare();
        dir = fs::temp_directory_path() / ("hari-reload-" + std::to_string(::getpid()));
        // The name depends on the process id alone, so tests of one process share it, and removing
        // the folder first clears anything left there. A folder that does not exist is no error.
        fs::remove_all(dir);
        fs::create_directories(dir / "templates");
        write("build.json", R"(["Room", "Hall"])");
        write("Hall.json", R"({"objects": [{"id": "hall"}]})");
        write("templates/Sign.json",
              R"({"objects": [{"id": "sign", "components": [{"type": "Text", "text": "Open"}]}]})");
        room("Hello");
        ASSERT_TRUE(t.world.scenes().setFolder(dir));
        ASSERT_TRUE(t.world.scenes().loadNow("Room"));
        t.frames(1);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Opening the stream replaces the content of an existing file, and it closes before the
    // function returns, so a reload asked for next reads the new text.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // The greeting is pasted into the JSON as it is, so it must not contain quotes or backslashes.
    void room(const std::string& greeting) {
        write("Room.json", R"({"objects": [
            {"id": "greeting", "components": [{"type": "Text", "text": ")" +
                               greeting + R"("}]},
            {"id": "door", "components": [{"type": "TemplateInstance", "source": "@Sign"}]}]})");
    }
    // Gives "(none)" for a missing object or one without a Text, so a failed lookup shows as a
    // plain mismatch instead of a null dereference.
    std::string text(const std::string& id) {
        GameObject* object = t.world.findById(id);
        return object && object->getComponent<Text>() ? object->getComponent<Text>()->text : "(none)";
    }

    fs::path dir;
    TestWorld t;
};

TEST_F(SceneReloadTest, TheEditedFileReplacesTheSceneAndTheStoreAndSurvivorsStay) {
    GameObject& keeper = t.world.createObject("Keeper");
    keeper.dontDestroyOnLoad = true;
    // Tested as a bool after the reload to tell whether the object still lives, which the plain
    // reference could not show.
    const Ref<GameObject> kept(&keeper);
    // Serves only to compare addresses: the reload replaces this object, so it must not be
    // dereferenced afterwards.
    GameObject* before = t.world.findById("greeting");
    t.world.prefs().setInt("Day", 3);
    room("Goodbye");
    write("templates/Sign.json", R"({"objects": [{"id": "sign", "components": [{"type": "Text", "text": "Shut"}]}]})");

    t.world.scenes().reloadScene();
    EXPECT_EQ(text("greeting"), "Hello") << "the reload waits for the end of the frame";
    t.frames(1);
    EXPECT_EQ(text("greeting"), "Goodbye");
    EXPECT_NE(t.world.findById("greeting"), before) << "the scene's objects are built anew";
    // The instance's object is found under the door's id, a dot and the template's name.
    EXPECT_EQ(text("door.Sign"), "Shut") << "templates are read again";
    EXPECT_TRUE(kept) << "objects that survive loads survive the reload";
    EXPECT_EQ(t.world.prefs().getInt("Day", 0), 3);
    EXPECT_EQ(t.world.scenes().activeScene(), "Room");
    EXPECT_TRUE(logged(log::Level::Info, "Scene 'Room' loaded"));
}

TEST_F(SceneReloadTest, F5InATimelineReloadsAsTheWindowsKeyDoes) {
    std::string error;
    std::optional<InputTimeline> steps = InputTimeline::fromJson(
        nlohmann::json::parse(R"([{"frame": 1, "press": "F5", "key": true}, {"frame": 2, "press": "F5"}])"),
        "steps.json", error);
    ASSERT_TRUE(steps) << error;
    // F5 steps end in this callback, so it has to be set before the first runDue().
    steps->routeReload([this] { t.world.scenes().reloadScene(); });
    GameObject* before = t.world.findById("greeting");
    write("Room.json", "{ not json");
    // The step only asks for the reload; the frame run after it carries it out.
    steps->runDue(t.world, 1, 0.0);
    t.frames(1);
    EXPECT_EQ(t.world.findById("greeting"), before) << "a broken file leaves the scene in play";
    EXPECT_TRUE(logged(log::Level::Error, "was refused; the current scene stays"));
    room("Goodbye");
    steps->runDue(t.world, 2, 0.0);
    t.frames(1);
    EXPECT_EQ(text("greeting"), "Goodbye");
    // A reload refused because of a broken file does not count as a failed step.
    EXPECT_EQ(steps->failures(), 0u);
}

TEST_F(SceneReloadTest, AFileWithErrorsIsRefusedAndTheSceneInPlayStays) {
    // Two kinds of fault: valid JSON with an unknown component type, and text that is not JSON at
    // all.
    for (const char* broken :
         {R"({"objects": [{"id": "greeting", "components": [{"type": "NoSuchThing"}]}]})", "{ not json"}) {
        write("Room.json", broken);
        GameObject* before = t.world.findById("greeting");
        t.world.scenes().reloadScene();
        t.frames(1);
        EXPECT_EQ(t.world.findById("greeting"), before) << broken;
        EXPECT_EQ(text("door.Sign"), "Open") << broken;
        EXPECT_TRUE(logged(log::Level::Error, "was refused; the current scene stays")) << broken;
    }
    // Earlier refusals must not block a later reload.
    room("Again");
    t.world.scenes().reloadScene();
    t.frames(1);
    EXPECT_EQ(text("greeting"), "Again") << "the fixed file loads";
}

TEST_F(SceneReloadTest, ASceneChangeAskedForInTheSameFrameWins) {
    t.world.scenes().reloadScene();
    // Both requests are pending when the frame ends, the reload asked for first and the scene
    // change second.
    t.world.scenes().loadScene("Hall");
    t.frames(1);
    EXPECT_EQ(t.world.scenes().activeScene(), "Hall");
    t.frames(1);
    EXPECT_EQ(t.world.scenes().activeScene(), "Hall") << "and no reload is left over";
}

} // namespace
} // namespace hari::test
