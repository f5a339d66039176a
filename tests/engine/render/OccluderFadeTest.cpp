/*
 * Checks how meshes between a camera and its target fade out and come back. Each test loads
 * fadeScene with its own obstacles, advances a fixed number of frames and reads the opacity from
 * the MeshRenderer. With a fade time of half a second and 60 frames a second, a full fade takes 30
 * frames and leaves a mesh at 0.3 of its opacity, which is where the frame counts and expected
 * values come from.
 */
#include "engine/render/OccluderFade.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace hari::test {
namespace {

using nlohmann::json;

constexpr float dt = 1.0f / 60.0f;

// The camera 1 unit up looks along +z at the hero 10 units away; the sight line ends 1 unit
// above the hero's feet, so it runs level at a height of 1.
json fadeScene(json objects) {
    objects.push_back(
        {{"id", "eye"},
         {"position", {0, 1, 0}},
         {"components", {{{"type", "OccluderFade"}, {"target", "#hero"}, {"height", 1}, {"fadeTime", 0.5}}}}});
    objects.push_back({{"id", "hero"}, {"position", {0, 0, 10}}, {"components", {{{"type", "MeshRenderer"}}}}});
    objects.push_back(
        {{"id", "hat"}, {"parent", "hero"}, {"position", {0, 1, 0}}, {"components", {{{"type", "MeshRenderer"}}}}});
    return {{"objects", objects}};
}

// Describes an object with one mesh, with size applied as its scale. The tag matters to the fade
// as well as the place: see the wall case below.
json mesh(const std::string& id, const math::Vec3& at, const math::Vec3& size, const std::string& shape = "Box",
          const std::string& tag = "Untagged") {
    return {{"id", id},
            {"tag", tag},
            {"position", {at.x, at.y, at.z}},
            {"scale", {size.x, size.y, size.z}},
            {"components", {{{"type", "MeshRenderer"}, {"shape", shape}}}}};
}

float opacity(TestWorld& t, const std::string& id) { return t.object(id).getComponent<MeshRenderer>()->opacity; }

TEST(OccluderFade, MeshesOnTheSightLineFadeOverTheFadeTimeAndComeBackWhenItClears) {
    struct Case {
        std::string what;
        json object;
        bool fades;
    };
    // The line runs from (0, 1, 0) to (0, 1, 10). The wall stands across it but carries the Wall
    // tag and stays opaque, and the crate at z = 12 lies past its end. The sphere is centred on
    // the camera, so the line starts inside it.
    const std::vector<Case> cases{
        {"a crate on the line", mesh("thing", {0, 1, 5}, {1, 1, 1}), true},
        {"a rug below the line", mesh("thing", {0, 0.5f, 5}, {4, 1, 4}, "Plane"), false},
        {"a table below the line", mesh("thing", {0, 0.5f, 5}, {3, 0.1f, 3}), false},
        {"a thin pole the line passes beside", mesh("thing", {0.3f, 1, 5}, {0.2f, 3, 0.2f}, "Cylinder"), false},
        {"a wall on the line", mesh("thing", {0, 1, 5}, {4, 4, 0.2f}, "Box", "Wall"), false},
        {"a crate behind the hero", mesh("thing", {0, 1, 12}, {1, 1, 1}), false},
        {"a sphere holding the camera", mesh("thing", {0, 1, 0}, {2, 2, 2}, "Sphere"), true},
    };
    for (const Case& c : cases) {
        TestWorld t;
        t.load(fadeScene(json::array({c.object})));
        // Fifteen frames are a quarter of a second, half the fade: 1 - 0.5 * 0.7 = 0.65.
        t.frames(15, dt);
        if (!c.fades) {
            EXPECT_EQ(opacity(t, "thing"), 1.0f) << c.what;
            continue;
        }
        EXPECT_NEAR(opacity(t, "thing"), 1.0f - 0.5f * 0.7f, 1e-4f) << c.what << ", halfway through the fade";
        // Brings the total to 35 frames, past the 30 a full fade needs, so the value has settled.
        t.frames(20, dt);
        EXPECT_NEAR(opacity(t, "thing"), 0.3f, 1e-5f) << c.what;
        EXPECT_EQ(t.object("eye").getComponent<OccluderFade>()->fadedIds(), std::vector<std::string>{"thing"});
        t.object("thing").setPosition({5, 1, 5});
        // One frame more than the 30 needed to come back, which leaves room for rounding in the
        // summed time steps.
        t.frames(31, dt);
        EXPECT_EQ(opacity(t, "thing"), 1.0f) << c.what << ", back once the line is clear";
        EXPECT_TRUE(t.object("eye").getComponent<OccluderFade>()->fadedIds().empty());
    }
}

TEST(OccluderFade, TheTargetsOwnMeshesNeverFadeAndSwitchingItOffGivesBackTheOpacity) {
    TestWorld t;
    t.load(fadeScene(json::array({mesh("crate", {0, 1, 5}, {1, 1, 1})})));
    // Set before the first frame, so the fade scales it: 0.8 * 0.3 = 0.24. The original 0.8 has to
    // be remembered, as the last check expects it back.
    t.object("crate").getComponent<MeshRenderer>()->opacity = 0.8f;
    t.frames(40, dt);
    EXPECT_NEAR(opacity(t, "crate"), 0.8f * 0.3f, 1e-5f) << "a fade keeps to the mesh's own opacity";
    EXPECT_EQ(opacity(t, "hero"), 1.0f);
    EXPECT_EQ(opacity(t, "hat"), 1.0f);
    t.object("eye").getComponent<OccluderFade>()->setEnabled(false);
    // A single frame is enough here: switching off restores the opacity at once instead of fading
    // back over half a second.
    t.frames(1, dt);
    EXPECT_FLOAT_EQ(opacity(t, "crate"), 0.8f);
}

TEST(OccluderFade, TheTargetsOwnMeshesFadeWhileTheCameraIsPressedCloseToIt) {
    // The line of sight ends at (0, 1, 10); the hero fades once the camera is nearer than a metre.
    struct Case {
        math::Vec3 eye;
        bool fades;
    };
    // The distances to the end of the line are 0.5 along z, 0.5 straight up and 1.2 along z, so
    // the first two are within the metre and the third is not. The second case shows that height
    // counts too.
    for (const Case& c : {Case{{0, 1, 9.5f}, true}, Case{{0, 1.5f, 10}, true}, Case{{0, 1, 8.8f}, false}}) {
        TestWorld t;
        t.load(fadeScene(json::array()));
        t.object("eye").setPosition(c.eye);
        t.frames(40, dt);
        const float expected = c.fades ? 0.3f : 1.0f;
        EXPECT_NEAR(opacity(t, "hero"), expected, 1e-5f) << c.eye.z;
        EXPECT_NEAR(opacity(t, "hat"), expected, 1e-5f) << c.eye.z;
        t.object("eye").setPosition({0, 1, 0});
        t.frames(31, dt);
        EXPECT_EQ(opacity(t, "hero"), 1.0f) << c.eye.z << ", back once the camera stands off";
        EXPECT_EQ(opacity(t, "hat"), 1.0f) << c.eye.z;
    }
}

} // namespace
} // namespace hari::test
