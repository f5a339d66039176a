/*
 * Checks scene effects driven by a stored time of day, by a trigger volume and by a timer. The
 * sky, light and fog tests store a time, load one scene with the three changers and compare the
 * render state after a frame; the changers act at start only, so the value has to be stored first.
 * The floor tests push a capsule through a trigger and look at which floor object is active. The
 * flicker tests step the clock in small frames and record the changes of a light's colour.
 */
#include "support/TestWorld.h"

#include "engine/physics/CharacterCapsule.h"
#include "engine/render/Light.h"

#include <optional>
#include <string>
#include <vector>

namespace hari::test {
namespace {

nlohmann::json color(const math::Color& c) { return {c.x, c.y, c.z, c.w}; }

const math::Color authoredLight{0.7f, 0.7f, 0.7f, 1}, authoredFog{0.6f, 0.6f, 0.6f, 1};
const math::Color dayLight{1, 0, 0, 1}, duskLight{0, 1, 0, 1}, nightLight{0, 0, 1, 1};
// The colours all differ, so a result can be traced to one setting. The one called black is a
// grey, so a changer that used a fixed black instead of its setting would fail.
const math::Color dayFog{0.1f, 0.1f, 0.1f, 1}, nightFog{0.2f, 0.2f, 0.2f, 1}, black{0.3f, 0.3f, 0.3f, 1};

// A scene whose sky, ambient light and fog are authored, with the three changers on one
// object and every setting distinct; "Time" is stored before the scene starts.
void loadAtmosphere(TestWorld& t, std::optional<int> time, nlohmann::json sky = nlohmann::json::object()) {
    for (const char* name : {"DaySky", "DuskSky", "NightSky", "AuthoredSky"})
        t.world.assets.add(AssetKind::Sky, name);
    if (time)
        t.world.prefs().setInt("Time", *time);
    nlohmann::json skybox = {
        {"type", "SkyboxChanger"}, {"daySkybox", "DaySky"}, {"duskSkybox", "DuskSky"}, {"nightSkybox", "NightSky"}};
    // The overrides reach SkyboxChanger alone and replace equal keys, so a null passed for
    // duskSkybox takes the place of DuskSky, and a "prefs" entry leaves the other two changers on
    // Time.
    skybox.update(sky);
    t.load({{"render",
             {{"sky", "AuthoredSky"}, {"ambient", color(authoredLight)}, {"fog", {{"color", color(authoredFog)}}}}},
            {"objects",
             {{{"id", "atmosphere"},
               {"components",
                {skybox,
                 {{"type", "LightingColorChanger"},
                  {"dayLightColor", color(dayLight)},
                  {"duskLightColor", color(duskLight)},
                  {"nightLightColor", color(nightLight)}},
                 {{"type", "FogColorChanger"},
                  {"dayFogColor", color(dayFog)},
                  {"nightFogColor", color(nightFog)},
                  {"blackColor", color(black)}}}}}}}});
    t.frames(1);
}

TEST(TimeOfDayAtmosphere, TheStoredTimeChoosesSkyLightAndFog) {
    struct Case {
        std::optional<int> time;
        std::string sky;
        math::Color light, fog;
    };
    // No stored time counts as day, as do 0 and 1. Dusk has its own sky and light but shares the
    // night fog, and night takes blackColor for its fog. Values outside 0 to 3, such as 4 or -1,
    // leave everything as authored.
    const std::vector<Case> cases{
        {std::nullopt, "DaySky", dayLight, dayFog},
        {0, "DaySky", dayLight, dayFog},
        {1, "DaySky", dayLight, dayFog},
        {2, "DuskSky", duskLight, nightFog},
        {3, "NightSky", nightLight, black},
        {4, "AuthoredSky", authoredLight, authoredFog},
        {-1, "AuthoredSky", authoredLight, authoredFog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time ? "Time " + std::to_string(*c.time) : "no Time stored");
        TestWorld t;
        loadAtmosphere(t, c.time);
        EXPECT_EQ(t.world.render.sky.name, c.sky);
        EXPECT_EQ(t.world.render.ambient, c.light);
        EXPECT_EQ(t.world.render.fog.color, c.fog);
    }
}

TEST(TimeOfDayAtmosphere, ActsOnlyWhenItStartsAndReadsTheKeyItIsGiven) {
    TestWorld t;
    t.world.prefs().setInt("Hour", 3);
    // Hour says 3 and Time says 0, so a sky changer still reading Time would show DaySky.
    loadAtmosphere(t, 0, {{"prefs", "Hour"}});
    EXPECT_EQ(t.world.render.sky.name, "NightSky");
    EXPECT_EQ(t.world.render.ambient, dayLight) << "the other two still read Time";
    t.world.prefs().setInt("Time", 3);
    t.frames(2);
    EXPECT_EQ(t.world.render.ambient, dayLight) << "a later change shows only on the next load";
}

TEST(TimeOfDayAtmosphere, AnEmptySkyMaterialLeavesTheSceneWithoutASky) {
    TestWorld t;
    // Time 2 selects the empty setting, which clears the sky; AuthoredSky does not stay in its
    // place.
    loadAtmosphere(t, 2, {{"duskSkybox", nullptr}});
    EXPECT_TRUE(t.world.render.sky.empty());
    EXPECT_EQ(t.world.render.ambient, duskLight);
}

// Carries a capsule through the floor-light volume at the origin along +x, in its own lane so
// that walkers never block each other.
void walkThrough(TestWorld& t, const std::string& id) {
    GameObject& walker = t.object(id);
    // The volume is 2 wide and reaches from -1 to 1 in x and z, so both lanes cross it. The 32
    // steps of 0.25 take the walker from x = -4 to 4, in and out again. Resetting the position
    // lets the walk be repeated.
    walker.setPosition({-4, 0, id == "player" ? -0.6f : 0.6f});
    for (int i = 0; i < 32; ++i) {
        walker.getComponent<CharacterCapsule>()->move({0.25f, 0, 0});
        t.frames(1);
    }
}

void loadFloors(TestWorld& t, nlohmann::json toggle = nlohmann::json::object()) {
    toggle["type"] = "toggleFloorLights";
    // Only absent fields are filled in. A field given as null counts as present and stays null,
    // which is how a test asks for a missing floor.
    for (const char* field : {"floorToActivate", "floorToDeactivate"})
        if (!toggle.contains(field))
            toggle[field] = std::string(field) == "floorToActivate" ? "#upstairs" : "#downstairs";
    const nlohmann::json capsule = {{"type", "CharacterCapsule"}};
    t.load({{"objects",
             {{{"id", "upstairs"}, {"active", false}},
              {{"id", "downstairs"}},
              {{"id", "switch"},
               {"components", {{{"type", "BoxCollider"}, {"size", {2, 2, 2}}, {"isTrigger", true}}, toggle}}},
              {{"id", "enemy"}, {"tag", "Enemy"}, {"position", {-4, 0, 10}}, {"components", {capsule}}},
              {{"id", "player"}, {"tag", "Player"}, {"position", {-4, 0, 20}}, {"components", {capsule}}}}}});
    t.frames(1);
}

TEST(toggleFloorLights, ThePlayerSwapsTheFloorsForGoodAndOthersChangeNothing) {
    TestWorld t;
    loadFloors(t);
    walkThrough(t, "enemy");
    EXPECT_FALSE(t.object("upstairs").activeSelf());
    EXPECT_TRUE(t.object("downstairs").activeSelf());
    for (int pass = 1; pass <= 2; ++pass) {
        walkThrough(t, "player");
        EXPECT_TRUE(t.object("upstairs").activeSelf()) << "pass " << pass;
        EXPECT_FALSE(t.object("downstairs").activeSelf()) << "pass " << pass << ": leaving does not undo it";
    }
}

TEST(toggleFloorLights, AMissingFloorIsLoggedAndStopsTheSwapThere) {
    TestWorld t;
    loadFloors(t, {{"floorToDeactivate", nullptr}});
    walkThrough(t, "player");
    EXPECT_TRUE(t.object("upstairs").activeSelf()) << "what came before the missing floor stays done";
    EXPECT_TRUE(logged(log::Level::Error, "toggleFloorLights on 'switch': floorToDeactivate is not set"));

    // Activation comes first: without floorToActivate, the step that would switch downstairs off
    // is not reached.
    TestWorld first;
    loadFloors(first, {{"floorToActivate", nullptr}});
    walkThrough(first, "player");
    EXPECT_TRUE(first.object("downstairs").activeSelf());
    EXPECT_TRUE(logged(log::Level::Error, "toggleFloorLights on 'switch': floorToActivate is not set"));
}

// A flickering light of colour `own`; returns the times at which its colour changed within
// `seconds`, and the colours it took.
struct Flicker {
    std::vector<float> times;
    std::vector<math::Color> colors;
};

Flicker watchFlicker(TestWorld& t, const math::Color& own, const math::Color& distort, float seconds) {
    t.load({{"objects",
             {{{"id", "lamp"},
               {"components",
                {{{"type", "Light"}, {"color", color(own)}},
                 {{"type", "HE_H_distortedLight"}, {"distortColor", color(distort)}, {"blinkFrequency", 1}}}}}}}});
    // 1/64 is exact in binary, so i * dt gathers no rounding error and 10 s is 640 frames.
    constexpr float dt = 1.0f / 64.0f;
    Flicker seen;
    const Light& light = *t.object("lamp").getComponent<Light>();
    math::Color last = own;
    for (int i = 1; i * dt <= seconds; ++i) {
        t.frames(1, dt);
        // The colour is compared once per frame, so a recorded time can lag the change by up to
        // 1/64 s, about 0.016, which the 0.02 tolerance in the test below covers.
        if (light.color != last) {
            seen.times.push_back(i * dt);
            seen.colors.push_back(light.color);
            last = light.color;
        }
    }
    return seen;
}

TEST(HE_H_distortedLight, AlternatesBetweenItsOwnColourAndTheFlickerColour) {
    TestWorld t;
    const math::Color own{0.9f, 0.9f, 0.6f, 1}, red{1, 0, 0, 1};
    const Flicker seen = watchFlicker(t, own, red, 10.0f);
    // Also guards the read of times[0]. With 1 s to the first change and gaps of at most 1 s,
    // changes at 1, 2 and so on to 10 s make ten.
    ASSERT_GE(seen.times.size(), 10u);
    EXPECT_NEAR(seen.times[0], 1.0f, 0.02f) << "the first change comes after blinkFrequency";
    for (std::size_t i = 0; i < seen.colors.size(); ++i) {
        EXPECT_EQ(seen.colors[i], i % 2 == 0 ? red : own) << "change " << i;
        if (i > 0) {
            const float gap = seen.times[i] - seen.times[i - 1];
            // Later waits may vary between 0.5 and 1 s for a blinkFrequency of 1; only the first
            // is expected at the full 1 s.
            EXPECT_GE(gap, 0.5f - 0.02f) << "change " << i;
            EXPECT_LE(gap, 1.0f + 0.02f) << "change " << i;
        }
    }
}

TEST(HE_H_distortedLight, AFlickerColourEqualToTheLightsOwnShowsNoFlicker) {
    TestWorld t;
    const math::Color white{1, 1, 1, 1};
    // The recorder sees only differences in colour, so a switch between two equal whites leaves no
    // entry.
    EXPECT_TRUE(watchFlicker(t, white, white, 5.0f).times.empty());
}

TEST(HE_H_distortedLight, WithoutALightItLogsAndDoesNothing) {
    TestWorld t;
    t.load({{"objects", {{{"id", "lamp"}, {"components", {{{"type", "HE_H_distortedLight"}}}}}}}});
    t.run(3.0f);
    EXPECT_TRUE(logged(log::Level::Error, "HE_H_distortedLight on 'lamp': the object has no Light"));
}

} // namespace
} // namespace hari::test
