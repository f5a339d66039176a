/*
 * Checks the controller as scene data and in the bundled School scene. One test dumps its fields,
 * another loads faulty values through a bare SceneLoader and reads the collected errors. The last
 * plays real key input at uneven frame times and compares the model's limbs with their rest
 * rotations.
 */
#include "PlayerControllerFixture.h"

#include "engine/animation/Animator.h"
#include "engine/render/ModelRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "support/SceneFolderWorld.h"

namespace hari::test {
namespace {

using nlohmann::json;

// Loads a lone hero carrying this controller and returns the messages gathered on the way. The
// template callback always fails, so an "@" reference in the input would add an error of its own.
std::vector<std::string> loadErrors(const json& controller) {
    TestWorld t;
    json component = controller;
    component["type"] = "PlayerController";
    DataErrors found;
    SceneLoader loader(t.world, [](std::string_view, std::string& error) -> GameObject* {
        error = "no templates here";
        return nullptr;
    });
    loader.loadJson({{"objects", {{{"id", "hero"}, {"components", {component}}}}}}, "player.json", found);
    const std::vector<std::string> errors = found.lines();
    return errors;
}

TEST(PlayerControllerScene, TheDumpListsTheFieldsInOrderWithTheRecordsNested) {
    PlayerArena::Options o;
    // The enum is given as a number here and comes back by name in the dump: 1 reads as
    // "Immobile".
    o.controller = {{"autoLockTarget", {{"radius", 3}, {"lockOnRange", 2}}}, {"whileAttack", 1}};
    PlayerArena a(o);
    std::vector<std::string> names;
    for (const FieldInfo& f : a.controller().type().fields)
        names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"motor", "moveHorizontal", "moveVertical", "autoLockTarget", "attack",
                                               "whileAttack", "nextFire", "meleefwd", "cannotAttack", "combatMode", "c",
                                               "onAttack"}));
    EXPECT_EQ(a.field("motor"), "#hero");
    EXPECT_EQ(a.field("whileAttack"), "Immobile");
    EXPECT_EQ(
        a.field("autoLockTarget"),
        (json{{"enable", true}, {"radius", 3.0}, {"lockOnRange", 2.0}, {"lockTarget", nullptr}, {"target", nullptr}}));
}

TEST(PlayerControllerScene, FaultyValuesAreRefusedWithTheirField) {
    struct Case {
        json controller;
        std::string error;
    };
    // The last case names a field that the dump does show, yet a scene may not set it.
    for (const Case& c : {
             Case{{{"autoLockTarget", {{"radius", -1}}}}, "radius: must be 0 or more"},
             Case{{{"autoLockTarget", {{"range", 4}}}}, "unknown field 'range'"},
             Case{{{"autoLockTarget", {{"target", "#nobody"}}}}, "target"},
             Case{{{"whileAttack", "Dash"}}, "expected one of MeleeFwd, Immobile"},
             Case{{{"c", 2}}, "is run-time state"},
         }) {
        const std::vector<std::string> errors = loadErrors(c.controller);
        // Exactly one message per fault, which also keeps errors[0] below within bounds.
        ASSERT_EQ(errors.size(), 1u) << c.controller.dump();
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

// A window's frames come unevenly; after the keys are let go Hari's limbs must come back to
// the model's own pose, which the idle clip does not move.
TEST(PlayerControllerScene, HariStandsInHisRestPoseAfterWalkingAtUnevenFrameTimes) {
    SceneFolderWorld s(bundledScenes(), "School");
    const std::vector<float> pacing{1.0f / 144.0f, 1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 90.0f, 0.045f};
    // Steps until the time is used up, so it may overrun by part of a frame, at most 0.045 s. The
    // pacing restarts with each call, which keeps the run repeatable.
    const auto play = [&](float seconds) {
        for (std::size_t k = 0; seconds > 0.0f; ++k) {
            const float dt = pacing[k % pacing.size()];
            s.world.frame(dt);
            seconds -= dt;
        }
    };
    play(0.5f);
    const ModelRenderer& body = *s.object("hariBody").getComponent<ModelRenderer>();
    const auto limbsAtRest = [&] {
        int moved = 0;
        // Parts and nodes are matched by index. The absolute value is needed because a quaternion
        // and its negative are the same rotation; 0.9999 allows about 1.6 degrees.
        for (std::size_t n = 0; n < body.loaded()->nodes.size(); ++n) {
            const ModelNode& node = body.loaded()->nodes[n];
            if (node.name.starts_with("Leg") || node.name.starts_with("Shin") || node.name.starts_with("Forearm"))
                moved += std::abs(glm::dot(body.parts()[n]->localRotation, node.rotation)) < 0.9999f;
        }
        return moved == 0;
    };
    // Shows that the pose is right before walking, so a later mismatch comes from the walk.
    ASSERT_TRUE(limbsAtRest());
    s.world.input.pressKey("w");
    play(1.1f);
    // Also proves that the name prefixes match some nodes; with no match limbsAtRest would return
    // true throughout.
    EXPECT_FALSE(limbsAtRest()) << "mid-stride";
    s.world.input.releaseKey("w");
    play(0.6f);
    EXPECT_EQ(s.object("player").getComponent<Animator>()->currentState(), "Idle");
    EXPECT_TRUE(limbsAtRest());
}

} // namespace
} // namespace hari::test
