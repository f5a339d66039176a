/*
 * Checks how an object with a TemplateInstance component puts a copy of a named template into the
 * world, and how its overrides change that copy. Copied objects are looked up as the placing
 * object's id, a dot and the id inside the template. The first two tests use a bare TestWorld. The
 * fixture tests register probe components and share a journal, which shows whether an override was
 * applied before creation. The last test feeds faulty overrides straight to a SceneLoader and
 * reads the errors it collects.
 */
#include "support/Probe.h"
#include "support/TestWorld.h"

#include "engine/ui/Text.h"
#include "kits/controller/MessageLine.h"

#include <algorithm>

namespace hari::test {
namespace {

using nlohmann::json;

TEST(TemplateInstance, PlacesACopyOfItsTemplateWhereItStandsWithAddressableIds) {
    TestWorld t;
    ASSERT_TRUE(t.world.scenes().setFolder(HARI_FIXTURES_DIR "/progression"));
    t.load({{"objects",
             {{{"id", "hud"},
               {"position", {1, 2, 3}},
               {"components", {{{"type", "TemplateInstance"}, {"source", "@Hud"}}}}}}}});
    // The copy's root is addressed by the template's name, "Hud", although its own name is
    // "Controller".
    GameObject& root = t.object("hud.Hud");
    EXPECT_EQ(root.parent(), nullptr) << "a root of its own, which can outlive the scene";
    EXPECT_EQ(root.name, "Controller");
    EXPECT_LT(glm::length(root.position() - math::Vec3{1, 2, 3}), 1e-5f);
    EXPECT_EQ(t.object("hud.level").parent(), &t.object("hud.ui"));
    EXPECT_NE(t.object("hud.line").getComponent<kits::MessageLine>(), nullptr);
}

TEST(TemplateInstance, WithoutATemplateItOnlyLogs) {
    TestWorld t;
    t.load({{"objects", {{{"id", "empty"}, {"components", {{{"type", "TemplateInstance"}}}}}}}});
    EXPECT_TRUE(logged(log::Level::Error, "TemplateInstance on 'empty': source is not set"));
    EXPECT_EQ(t.world.objects().size(), 1u);
}

class TemplateOverridesTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerProbes();
        journal().clear();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its templates folder.
        ASSERT_TRUE(t.world.scenes().setFolder(HARI_FIXTURES_DIR "/overrides"));
    }
    TestWorld t;
};

TEST_F(TemplateOverridesTest, EachPlacementSetsItsOwnFieldsBeforeItsCopyStarts) {
    ASSERT_TRUE(t.world.scenes().loadNow("Square"));
    EXPECT_EQ(t.object("shop.board").getComponent<Text>()->text, "Shut");
    EXPECT_EQ(t.object("bank.board").getComponent<Text>()->text, "Open") << "the template itself is untouched";
    EXPECT_EQ(t.object("shop.Sign").getComponent<SceneProbe>()->count, 5) << "the root goes by the template's name";
    EXPECT_EQ(t.object("bank.Sign").getComponent<SceneProbe>()->count, 1);
    EXPECT_EQ(t.object("shop.board").getComponent<SceneProbe>()->target.get(), &t.object("home"))
        << "\"#id\" names an object of the placing scene";
    const auto& seen = journal();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "shut:create"), seen.end()) << "set before onCreate";
    // The shop's copy writes "shut:create" because its label was already replaced when it was
    // created. Had the override come later, "board:create" would be counted twice.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "board:create"), 1) << "only the bank's board keeps its label";
}

TEST_F(TemplateOverridesTest, BadOverridesAreLoadErrorsNamingFileObjectAndField) {
    struct Case {
        json overrides;
        std::string fault;
    };
    // The cases go inwards: the shape of the whole value, an object's entry, the "Type.field" key,
    // the type, the field, its value and a reference. The last two name an object the template
    // lacks and a component the object lacks.
    const Case cases[] = {
        {json::array(), "expected an object of template object ids"},
        {{{"board", 3}}, "'board': expected an object"},
        {{{"board", {{"text", "x"}}}}, "expected \"Type.field\", got \"text\""},
        {{{"board", {{"Nope.text", "x"}}}}, "unknown component type 'Nope'"},
        {{{"board", {{"Text.nosuch", "x"}}}}, "Text has no field 'nosuch'"},
        {{{"board", {{"Text.text", 5}}}}, "'board': 'Text.text': "},
        {{{"board", {{"TestProbe.target", "#nowhere"}}}}, "nowhere"},
        {{{"gate", {{"Text.text", "x"}}}}, "'gate': the template has no object with that id"},
        {{{"Sign", {{"Text.text", "x"}}}}, "'Sign': 'Text.text': the object has no Text"},
    };
    for (const Case& c : cases) {
        const json scene = {
            {"objects",
             {{{"id", "shop"},
               {"components", {{{"type", "TemplateInstance"}, {"source", "@Sign"}, {"overrides", c.overrides}}}}}}}};
        DataErrors errors;
        // The loader finds templates through this callback, so the scene can be given as JSON
        // while "@Sign" still comes from the fixtures folder. "Square.json" serves here as the
        // name the errors must carry.
        SceneLoader loader(t.world, [this](std::string_view name, std::string& error) {
            return t.world.scenes().templateRoot(name, error);
        });
        EXPECT_FALSE(loader.loadJson(scene, "Square.json", errors)) << c.overrides.dump();
        // This must stop the test on failure, because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u) << c.overrides.dump();
        const std::string line = errors[0].text();
        EXPECT_NE(line.find("Square.json: object 'shop', field 'TemplateInstance.overrides'"), std::string::npos)
            << line;
        EXPECT_NE(line.find(c.fault), std::string::npos) << line;
    }
}

} // namespace
} // namespace hari::test
