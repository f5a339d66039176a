/*
 * Checks what the scene loader accepts, what it refuses and how it words its errors. Broken
 * fixture files go through a world's scene manager, either by check(), which hands back the
 * errors, or by loadFileNow(), where the scene in play must be left as it was. Inline json goes
 * straight to SceneLoader::loadJson with a stub in place of the template lookup. In the good case
 * the objects are built first and run only once the world adopts them, which the probe journal
 * makes visible.
 */
#include "engine/scene/SceneLoader.h"

#include "support/Probe.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

// Adjacent string literals are joined here, so HARI_FIXTURES_DIR has to be defined as a quoted
// string.
const std::string brokenFolder = HARI_FIXTURES_DIR "/scenes-broken";

// Ends each error with a newline, so one search covers the whole list and a failure message prints
// one error per line.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

// A world in the Fine scene of the broken fixtures, with the probe journal cleared.
struct Fixture {
    // The world member is built before this body runs. The ASSERT macros return from the function
    // and cannot be used in a constructor, so a failed setup is reported through EXPECT and the
    // test goes on.
    Fixture() {
        registerProbes();
        EXPECT_TRUE(t.world.scenes().setFolder(brokenFolder));
        EXPECT_TRUE(t.world.scenes().loadNow("Fine"));
        t.frames(1);
        // Cleared only after the load and one frame, so a test sees just the hooks and messages
        // that follow.
        journal().clear();
        log::clear();
    }
    TestWorld t;
};

TEST(SceneLoader, EveryErrorNamesTheFileTheObjectAndTheField) {
    struct Case {
        const char* file;
        std::vector<std::string> expected;
    };
    // Each expected text is looked for as a part of the joined errors, so other errors may stand
    // beside it. A fault inside a template shows in two lines, one for the scene's reference and
    // one for the template's own file, as in BrokenTemplate.
    const std::vector<Case> cases{
        {"Malformed", {"Malformed.json: malformed JSON"}},
        {"UnknownType",
         {"UnknownType.json: object 'crate', field 'components[0].type': unknown component type 'NoSuchThing'"}},
        {"UnknownField", {"UnknownField.json: object 'door', field 'BoxCollider.sise': unknown field"}},
        {"UnknownObjectField", {"UnknownObjectField.json: object 'door', field 'positon': unknown field"}},
        {"WrongType", {"WrongType.json: object 'lamp', field 'TestProbe.count': expected an integer"}},
        {"WrongObjectType", {"WrongObjectType.json: object 'lamp', field 'position': expected an array of 3 numbers"}},
        {"Dangling", {"Dangling.json: object 'switch', field 'TestProbe.target': no object with id 'lamp'"}},
        {"MissingTemplate",
         {"MissingTemplate.json: object 'spawner', field 'TestProbe.target': no template 'Nowhere'"}},
        {"OutsideTemplate",
         {"OutsideTemplate.json: object 'spawner', field 'TestProbe.target': '../Fine' is not a template name"}},
        {"BrokenTemplate",
         {"BrokenTemplate.json: object 'spawner', field 'TestProbe.target': template 'Cracked' has errors",
          "Cracked.json: object 'shell', field 'TestProbe.peer': no object with id 'yolk'"}},
        {"DuplicateIds", {"DuplicateIds.json: object 'twin', field 'id': duplicate id"}},
        {"ParentCycle",
         {"ParentCycle.json: object 'hen', field 'parent': the parent chain loops",
          "ParentCycle.json: object 'egg', field 'parent': the parent chain loops"}},
        {"MissingParent", {"MissingParent.json: object 'child', field 'parent': no object with id 'ghost'"}},
        {"ManyFaults",
         {"object 'a', field 'components[0].type'", "object 'b', field 'TestProbe.count'",
          "object 'c', field 'TestProbe.target'"}},
    };
    for (const Case& c : cases) {
        // A new world for each file, so no state of one case reaches the next.
        Fixture f;
        const std::string all = joined(f.t.world.scenes().check(brokenFolder + "/" + c.file + ".json").lines());
        for (const std::string& expected : c.expected)
            EXPECT_NE(all.find(expected), std::string::npos) << c.file << " lacks \"" << expected << "\" in:\n" << all;
        EXPECT_EQ(all.find("object 'chick'"), std::string::npos) << c.file << ": only the faulty objects are named";
    }
}

TEST(SceneLoader, AFaultyFileIsRefusedWholeAndTheCurrentSceneStays) {
    for (const char* file : {"Malformed", "UnknownType", "WrongType", "Dangling", "MissingTemplate", "BrokenTemplate",
                             "DuplicateIds", "ParentCycle", "ManyFaults"}) {
        Fixture f;
        // The address is kept to show that the very same object is in play afterwards, not a
        // rebuilt one with the same id.
        GameObject* fine = f.t.world.findById("fine");
        EXPECT_FALSE(f.t.world.scenes().loadFileNow(brokenFolder + "/" + file + ".json")) << file;
        // Gives a change put off to the end of the frame the chance to happen before the checks.
        f.t.frames(1);
        EXPECT_EQ(f.t.world.scenes().activeScene(), "Fine") << file;
        EXPECT_EQ(f.t.world.findById("fine"), fine) << file;
        // Fine holds a single object, so a second one would be a leftover of the refused file.
        EXPECT_EQ(f.t.world.objects().size(), 1u) << file;
        // The frame may run hooks of Fine's own probe, so the journal need not be empty. An entry
        // starts with the probe's label and a colon, and that label must be "fine".
        for (const std::string& line : journal())
            EXPECT_TRUE(line.starts_with("fine:")) << file << ": no hook of the refused scene runs, yet " << line;
        EXPECT_TRUE(logged(log::Level::Error, std::string(file) + ".json was refused; the current scene stays"))
            << file;
    }
}

TEST(SceneLoader, StructuralFaultsOfTheFileAreReported) {
    struct Case {
        nlohmann::json scene;
        const char* expected;
    };
    using nlohmann::json;
    // Braces follow nlohmann's rule: a list made up only of pairs that start with a string becomes
    // an object, and other lists become arrays. So {{"id", "x"}} is an object where an array is
    // wanted, while {{{"id", 5}}} is an array holding one object. An object without a usable id is
    // named by its position, as in '[0]'.
    const std::vector<Case> cases{
        {json::array(), "inline.json: expected an object with \"objects\""},
        {{{"objects", {{"id", "x"}}}}, "inline.json, field 'objects': expected an array"},
        {{{"objets", json::array()}}, "inline.json, field 'objets': unknown field"},
        {{{"objects", {42}}}, "inline.json: object '[0]': expected an object"},
        {{{"objects", {{{"id", 5}}}}}, "inline.json: object '[0]', field 'id': expected a non-empty string"},
        {{{"objects", {{{"id", "a"}, {"components", {{{"kind", "Camera"}}}}}}}},
         "object 'a', field 'components[0]': expected an object with a \"type\""},
        {{{"objects", {{{"id", "a"}, {"components", {{"type", "Camera"}}}}}}},
         "object 'a', field 'components': expected an array"},
        {{{"render", {{"fog", {{"mode", "Foggy"}}}}}, {"objects", json::array()}},
         "inline.json, field 'render.fog.mode': expected one of Linear, Exponential, ExponentialSquared"},
        {{{"render", {{"glow", 1}}}, {"objects", json::array()}}, "field 'render.glow': unknown field"},
    };
    for (const Case& c : cases) {
        TestWorld t;
        DataErrors found;
        // None of these scenes refers to a template, so the lookup just refuses with an error.
        SceneLoader loader(t.world, [](std::string_view, std::string& error) -> GameObject* {
            error = "no templates here";
            return nullptr;
        });
        // A refusal is an empty result; the reasons are collected in found.
        EXPECT_FALSE(loader.loadJson(c.scene, "inline.json", found)) << c.scene;
        const std::vector<std::string> errors = found.lines();
        const std::string all = joined(errors);
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.scene << " gave:\n" << all;
    }
}

TEST(SceneLoader, AGoodSceneBuildsItsObjectsOutsideTheWorld) {
    registerProbes();
    TestWorld t;
    DataErrors found;
    SceneLoader loader(t.world, [](std::string_view, std::string&) -> GameObject* { return nullptr; });
    // lamp comes before house yet names it as parent and peer, so links have to be resolved once
    // both objects exist. The parent is written without the leading "#" that the reference fields
    // use. The fog mode is the number 1, which has to be read as Exponential, instead of a name.
    const nlohmann::json scene = {
        {"render", {{"fog", {{"enabled", true}, {"mode", 1}, {"end", 50}}}, {"ambient", {1, 0, 0}}}},
        {"objects",
         {{{"id", "lamp"},
           {"name", "Lamp"},
           {"parent", "house"},
           {"position", {0, 1, 0}},
           {"active", false},
           {"components", {{{"type", "TestProbe"}, {"label", "lamp"}, {"enabled", false}, {"peer", "#house"}}}}},
          {{"id", "house"},
           {"tag", "Home"},
           {"scale", {2, 2, 2}},
           {"components", {{{"type", "TestProbe"}, {"label", "house"}, {"target", "#lamp"}}}}}}}};
    // The journal is shared between tests, so entries left by an earlier one must go first.
    journal().clear();
    std::optional<LoadedScene> loaded = loader.loadJson(scene, "inline.json", found);
    const std::vector<std::string> errors = found.lines();
    ASSERT_TRUE(loaded) << joined(errors);
    EXPECT_TRUE(journal().empty()) << "nothing runs before the world adopts the scene";
    EXPECT_TRUE(loaded->render.fog.enabled);
    EXPECT_EQ(loaded->render.fog.mode, FogMode::Exponential);
    EXPECT_FLOAT_EQ(loaded->render.fog.end, 50.0f);
    // The scene gives three ambient numbers; the fourth is filled in as 1.
    EXPECT_FLOAT_EQ(loaded->render.ambient.w, 1.0f);
    ASSERT_EQ(loaded->objects.size(), 2u);
    GameObject& lamp = *loaded->objects[0];
    GameObject& house = *loaded->objects[1];
    EXPECT_EQ(lamp.name, "Lamp");
    EXPECT_EQ(house.name, "house") << "an object without a name is called by its id";
    EXPECT_EQ(house.tag, "Home");
    EXPECT_EQ(lamp.parent(), &house);
    // This is the world position: the house sits at the origin with scale 2, so the lamp's local
    // height of 1 becomes 2 * 1 = 2.
    EXPECT_FLOAT_EQ(lamp.position().y, 2.0f);
    EXPECT_FALSE(lamp.activeSelf());
    // The scene does not switch the house off; it is not yet active in the hierarchy because no
    // world has adopted it.
    EXPECT_FALSE(house.activeInHierarchy());
    const auto& lampProbe = *lamp.getComponent<SceneProbe>();
    EXPECT_FALSE(lampProbe.isEnabled());
    // The same "#id" form gives a component or an object depending on the field: peer gets the
    // probe on house, target the lamp object itself.
    EXPECT_EQ(lampProbe.peer.get(), house.getComponent<SceneProbe>());
    EXPECT_EQ(house.getComponent<SceneProbe>()->target.get(), &lamp);

    // Adoption takes over the objects and is what starts their hooks, so the journal fills only
    // from here.
    t.world.adopt(std::move(loaded->objects));
    EXPECT_EQ(journal(), (std::vector<std::string>{"house:create", "house:enable"}))
        << "the inactive lamp waits for its first activation";
}

} // namespace
} // namespace hari::test
