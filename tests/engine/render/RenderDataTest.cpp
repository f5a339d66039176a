/*
 * Follows rendering data from scene JSON into the world and its components, and out again through
 * the state dump. Good scenes are loaded through the test world and checked twice, in the live
 * objects and in the dumped JSON. Faulty scenes go through a SceneLoader of their own so that the
 * error lines can be compared. The last two tests change a loaded component at run time and check
 * that a bad request leaves the old value in place and logs a warning.
 */
#include "engine/dump/StateDump.h"
#include "engine/render/BlendShapes.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "support/TestWorld.h"

namespace hari::test {
namespace {

using nlohmann::json;

// Holds a world in which two materials and one sky are declared by name, with no further data.
// Names outside these three count as undeclared, which the error cases rely on.
class RenderFixture {
public:
    RenderFixture() {
        t.world.assets.add(AssetKind::Material, "Wood");
        t.world.assets.add(AssetKind::Material, "HitFlash");
        t.world.assets.add(AssetKind::Sky, "NightSky");
    }

    // Loads a scene that must fail and returns its error lines. The check is an EXPECT because
    // GoogleTest's ASSERT macros cannot be used in a function that returns a value. The callback
    // answers null to whatever it is asked, so a scene passed here must not depend on it.
    std::vector<std::string> refused(const json& scene) {
        DataErrors found;
        SceneLoader loader(t.world, [](std::string_view, std::string&) -> GameObject* { return nullptr; });
        EXPECT_FALSE(loader.loadJson(scene, "Room.json", found).has_value()) << scene.dump();
        const std::vector<std::string> errors = found.lines();
        return errors;
    }

    TestWorld t;
};

// Wraps one component in a scene whose single object is 'thing', the name that the expected
// messages contain. In nlohmann::json, braces holding only pairs that start with a string make an
// object and other braces make an array, so the depth of nesting matters here.
json oneObject(const json& component) { return {{"objects", {{{"id", "thing"}, {"components", {component}}}}}}; }

TEST(RenderData, SceneFogAmbientAndSkyReachTheWorldAndTheDump) {
    RenderFixture f;
    f.t.load({{"render",
               {{"fog",
                 {{"enabled", true},
                  {"mode", "ExponentialSquared"},
                  {"color", {0.1, 0.2, 0.3, 1}},
                  {"density", 0.05},
                  {"start", 5},
                  {"end", 80}}},
                {"ambient", {0.4, 0.5, 0.6}},
                {"sky", "NightSky"}}},
              {"objects", {{{"id", "eye"}, {"components", {{{"type", "Camera"}, {"main", true}, {"farClip", 40}}}}}}}});
    const RenderSettings& r = f.t.world.render;
    EXPECT_TRUE(r.fog.enabled);
    EXPECT_EQ(r.fog.mode, FogMode::ExponentialSquared);
    EXPECT_FLOAT_EQ(r.fog.end, 80.0f);
    EXPECT_EQ(r.ambient, math::Color(0.4f, 0.5f, 0.6f, 1.0f)) << "a colour without alpha is opaque";

    const json render = dumpState(f.t.world)["render"];
    EXPECT_EQ(render["fog"]["mode"], "ExponentialSquared");
    EXPECT_FLOAT_EQ(render["fog"]["density"].get<float>(), 0.05f);
    EXPECT_FLOAT_EQ(render["fog"]["start"].get<float>(), 5.0f);
    // The number went through a float, and 0.3f widened to double is not 0.3, so it is read back
    // as a float. The far clip of 40 below is exact in both types and can be compared directly.
    EXPECT_FLOAT_EQ(render["fog"]["color"][2].get<float>(), 0.3f);
    EXPECT_FLOAT_EQ(render["ambient"][1].get<float>(), 0.5f);
    EXPECT_EQ(render["sky"], "NightSky");
    EXPECT_EQ(render["cameraFarClip"], 40.0);
    // No level was chosen in this test, so the dump reports the starting level 0.
    EXPECT_EQ(render["quality"]["level"], 0);
}

TEST(RenderData, UndeclaredAssetsAndUnknownMembersAreLoadErrors) {
    struct Case {
        json scene;
        std::string error;
    };
    // Faults in a component are reported by object id and 'Component.member', faults in the
    // scene's settings by a path such as 'render.fog.mode'. List elements count from 0, so "half"
    // is element 1. An enum takes a name or a number, and a number without a member is refused
    // too.
    const Case cases[] = {
        {oneObject({{"type", "MeshRenderer"}, {"material", "Marble"}}),
         "Room.json: object 'thing', field 'MeshRenderer.material': no material 'Marble' is declared in "
         "assets/materials.json"},
        {oneObject({{"type", "MeshRenderer"}, {"shape", "Cube"}}),
         "Room.json: object 'thing', field 'MeshRenderer.shape': expected one of Box, Sphere, Capsule, Cylinder, "
         "Plane"},
        {oneObject({{"type", "MeshRenderer"}, {"shape", 5}}),
         "Room.json: object 'thing', field 'MeshRenderer.shape': no member numbered 5"},
        {oneObject({{"type", "Light"}, {"kind", "Area"}}),
         "Room.json: object 'thing', field 'Light.kind': expected one of Directional, Point, Spot"},
        {oneObject({{"type", "BlendShapes"}, {"weights", {0, "half"}}}),
         "Room.json: object 'thing', field 'BlendShapes.weights': element 1: expected a number"},
        {{{"render", {{"sky", "MarsSky"}}}, {"objects", json::array()}},
         "Room.json, field 'render.sky': no sky 'MarsSky' is declared"},
        {{{"render", {{"fog", {{"mode", "Thick"}}}}}, {"objects", json::array()}},
         "Room.json, field 'render.fog.mode': expected one of Linear"},
    };
    for (const Case& c : cases) {
        RenderFixture f;
        const std::vector<std::string> errors = f.refused(c.scene);
        // One mistake must give exactly one message. This has to stop the test on failure, because
        // errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u) << c.scene.dump();
        // Finding the text at position 0 makes this a test of the beginning only, so an expected
        // message may stop early, as "expected one of Linear" does.
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    }
}

TEST(RenderData, ComponentsReadTheirFieldsFromTheScene) {
    RenderFixture f;
    f.t.load({{"objects",
               {{{"id", "lamp"},
                 {"components",
                  {{{"type", "Light"},
                    {"kind", "Spot"},
                    {"color", {1, 0, 0, 1}},
                    {"intensity", 2},
                    {"bounceIntensity", 0.5},
                    {"shadowStrength", 0.25},
                    {"range", 15}},
                   {{"type", "MeshRenderer"}, {"shape", "Cylinder"}, {"material", "Wood"}},
                   {{"type", "TrailRenderer"}, {"enabled", false}, {"time", 0.3}, {"width", 0.05}}}}}}}});
    GameObject& lamp = f.t.object("lamp");
    const Light& light = *lamp.getComponent<Light>();
    EXPECT_EQ(light.kind, LightKind::Spot);
    EXPECT_FLOAT_EQ(light.bounceIntensity, 0.5f);
    EXPECT_FLOAT_EQ(light.shadowStrength, 0.25f);
    EXPECT_EQ(lamp.getComponent<MeshRenderer>()->shape, PrimitiveShape::Cylinder);
    EXPECT_FALSE(lamp.getComponent<TrailRenderer>()->isEnabled());

    // The dump lists components in the order the scene gave them, so 0 is the light, 1 the mesh
    // and 2 the trail.
    const json parts = dumpState(f.t.world)["objects"][0]["components"];
    EXPECT_EQ(parts[0]["kind"], "Spot");
    EXPECT_EQ(parts[1]["material"], "Wood");
    EXPECT_EQ(parts[2]["enabled"], false);
}

TEST(RenderData, MaterialSwapTakesDeclaredMaterialsOnly) {
    RenderFixture f;
    f.t.load(oneObject({{"type", "MeshRenderer"}, {"material", "Wood"}}));
    GameObject& thing = f.t.object("thing");
    MeshRenderer& renderer = *thing.getComponent<MeshRenderer>();

    // The message carries the material's name as a std::string; a bare literal would be passed as
    // a character pointer instead.
    f.t.world.sendMessage(thing, "SetMaterial", std::string("HitFlash"));
    EXPECT_EQ(renderer.material.name, "HitFlash");

    renderer.setMaterial("Chrome");
    EXPECT_EQ(renderer.material.name, "HitFlash");
    EXPECT_TRUE(logged(log::Level::Warning,
                       "MeshRenderer of 'thing': no material 'Chrome' is declared in assets/materials.json; it keeps "
                       "'HitFlash'"));

    // The empty name is the one undeclared name that is accepted: it clears the material where
    // 'Chrome' left it alone.
    renderer.setMaterial("");
    EXPECT_TRUE(renderer.material.empty()) << "an empty name goes back to the default material";
}

TEST(RenderData, BlendShapeWeightsChangeByIndexWithinTheMesh) {
    RenderFixture f;
    f.t.load(oneObject({{"type", "BlendShapes"}, {"weights", json::array({0, 0, 0, 0, 0, 0, 0, 10})}}));
    BlendShapes& eyes = *f.t.object("thing").getComponent<BlendShapes>();
    eyes.setWeight(7, 85.0f);
    eyes.setWeight(0, 20.0f);
    EXPECT_EQ(eyes.weights, (std::vector<float>{20, 0, 0, 0, 0, 0, 0, 85}));
    // The list has eight weights, so 8 is the first index past the end and -1 the first below the
    // start.
    for (int outside : {8, -1}) {
        log::clear();
        eyes.setWeight(outside, 50.0f);
        EXPECT_TRUE(logged(log::Level::Warning,
                           "BlendShapes of 'thing' has no blend shape " + std::to_string(outside) + " (it has 8)"));
    }
    // Comparing the whole list shows that the refused calls neither changed a neighbour nor made
    // the list longer.
    EXPECT_EQ(eyes.weights, (std::vector<float>{20, 0, 0, 0, 0, 0, 0, 85}));
    EXPECT_EQ(dumpState(f.t.world)["objects"][0]["components"][0]["weights"][7], 85.0);
}

} // namespace
} // namespace hari::test
