/*
 * Checks the controller's scene format in both directions: what its type information writes out,
 * and what the loader refuses to read. Dump tests use a full PlayerArena, while loadErrors() loads
 * a lone controller into a bare world and returns the collected error lines.
 */
#include "PlayerControllerFixture.h"

#include "engine/scene/SceneLoader.h"

namespace hari::test {
namespace {

using nlohmann::json;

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
    // whileAttack is given as the number 1 and comes back as the name "Immobile", so numbers are
    // read but names are written. The record sets just two of its fields; the others show their
    // defaults.
    o.controller = {{"autoLockTarget", {{"radius", 3}, {"lockOnRange", 2}}}, {"whileAttack", 1}};
    PlayerArena a(o);
    std::vector<std::string> names;
    for (const FieldInfo& f : a.controller().type().fields)
        names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"motor", "moveHorizontal", "moveVertical", "autoLockTarget", "attack",
                                               "whileAttack", "nextFire", "meleefwd", "cannotAttack", "combatMode",
                                               "c", "onAttack"}));
    EXPECT_EQ(a.field("motor"), "#hero");
    EXPECT_EQ(a.field("whileAttack"), "Immobile");
    EXPECT_EQ(a.field("autoLockTarget"),
              (json{{"enable", true}, {"radius", 3.0}, {"lockOnRange", 2.0}, {"lockTarget", nullptr}, {"target", nullptr}}));
}

TEST(PlayerControllerScene, FaultyValuesAreRefusedWithTheirField) {
    struct Case {
        json controller;
        std::string error;
    };
    // Each case holds one fault and must yield exactly one error, so a fault may not cause
    // follow-up messages. "c" does appear in the dump above, yet a scene may not set it.
    for (const Case& c : {
             Case{{{"autoLockTarget", {{"radius", -1}}}}, "radius: must be 0 or more"},
             Case{{{"autoLockTarget", {{"range", 4}}}}, "unknown field 'range'"},
             Case{{{"autoLockTarget", {{"target", "#nobody"}}}}, "target"},
             Case{{{"whileAttack", "Dash"}}, "expected one of MeleeFwd, Immobile"},
             Case{{{"c", 2}}, "is run-time state"},
         }) {
        const std::vector<std::string> errors = loadErrors(c.controller);
        ASSERT_EQ(errors.size(), 1u) << c.controller.dump();
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

} // namespace
} // namespace hari::test
