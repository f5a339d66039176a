#include "support/SceneFolderWorld.h"

#include "engine/dump/StateDump.h"
#include "engine/input/InputTimeline.h"
#include "engine/physics/Collider.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/OccluderFade.h"
#include "game/combat/OrbitCamera.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace hari::test {
namespace {

using combat::OrbitCamera;
using nlohmann::json;

// The camera of a bundled scene with Hari put at `at` and the orbit turned to `yaw` and
// `pitch`, as the mouse would leave it; returns the camera's place from the state dump.
struct BundledCamera {
    explicit BundledCamera(const std::string& scene) : s(bundledScenes(), scene) { s.run(0.5f); }

    math::Vec3 place(const math::Vec3& at, float yaw, float pitch) {
        s.object("player").setPosition(at);
        OrbitCamera& orbit = *s.object("camera").getComponent<OrbitCamera>();
        orbit.x = yaw;
        orbit.y = pitch;
        s.frames(2);
        return dumped("camera");
    }
    math::Vec3 dumped(const std::string& id) {
        const json dump = dumpState(s.world);
        for (const json& o : dump["objects"])
            if (o["id"] == id)
                return {o["position"][0].get<float>(), o["position"][1].get<float>(), o["position"][2].get<float>()};
        ADD_FAILURE() << "no " << id << " in the dump";
        return {};
    }
    math::Vec3 focus() { return s.object("cameraFocus").position(); }
    // Whether a collider tagged "Wall" stands on the line from Hari to the camera, or holds the camera.
    bool wallInTheWay(const math::Vec3& camera) {
        const auto hit = s.world.physics().linecast(focus(), camera, QueryFilter{.hitTriggers = false});
        if (hit && hit->tag() == "Wall")
            return true;
        for (const Collider* c : s.world.physics().overlapSphere(camera, 0.05f, QueryFilter{.hitTriggers = false}))
            if (c->gameObject().tag == "Wall")
                return true;
        return false;
    }

    SceneFolderWorld s;
};

std::string where(const math::Vec3& at, float yaw, float pitch) {
    return fmt::format("Hari at ({}, {}), yaw {}, pitch {}", at.x, at.z, yaw, pitch);
}

TEST(OrbitCameraScene, EveryGameSceneLooksAtHarisChestAndFadesWhatComesBetween) {
    for (const std::string scene : {"Home", "School", "City", "SchoolNight", "Night", "Event", "Morning", "Clubbing"}) {
        SceneFolderWorld s(bundledScenes(), scene);
        s.frames(1);
        GameObject& camera = s.object("camera");
        const OrbitCamera* orbit = camera.getComponent<OrbitCamera>();
        const OccluderFade* fade = camera.getComponent<OccluderFade>();
        ASSERT_TRUE(orbit && fade) << scene;
        ASSERT_TRUE(orbit->target) << scene;
        EXPECT_EQ(orbit->target->parent(), &s.object("player")) << scene;
        EXPECT_EQ(fade->target.get(), &s.object("player")) << scene;
        EXPECT_NEAR(orbit->target->localPosition.y, fade->height, 1e-5f) << scene << ": both follow one line of sight";
    }
}

TEST(OrbitCameraScene, HomesCameraStaysInsideTheRoomAtEveryAngle) {
    BundledCamera home("Home");
    for (const math::Vec3& at : {math::Vec3(0, 0, 3), math::Vec3(-4, 0, -1), math::Vec3(4, 0, 7), math::Vec3(-4, 0, 7)})
        for (float yaw = 0.0f; yaw < 360.0f; yaw += 45.0f)
            for (float pitch : {0.0f, 30.0f, 80.0f}) {
                const math::Vec3 camera = home.place(at, yaw, pitch);
                const std::string what = where(at, yaw, pitch);
                EXPECT_GT(camera.x, -4.9f) << what;
                EXPECT_LT(camera.x, 4.9f) << what;
                EXPECT_GT(camera.z, -1.9f) << what;
                EXPECT_LT(camera.z, 7.9f) << what;
                EXPECT_GT(camera.y, 0.0f) << what;
                EXPECT_LT(camera.y, 3.0f) << what;
                EXPECT_FALSE(home.wallInTheWay(camera)) << what;
            }
}

// From high above the camera looks over the hedges, but no hedge ever comes between it and Hari,
// and while its line of sight meets one it stays on the yard side.
TEST(OrbitCameraScene, TheSchoolFenceNeverComesBetweenTheCameraAndHari) {
    BundledCamera school("School");
    struct Case {
        math::Vec3 at;
        float yaw;
    };
    for (const Case& c : {Case{{0, 0, -6.5f}, 0}, Case{{-13.5f, 0, 10}, 90}, Case{{13.5f, 0, 10}, 270},
                          Case{{-13.5f, 0, -6.5f}, 45}, Case{{13.5f, 0, -6.5f}, 315}})
        for (float yaw : {c.yaw - 30.0f, c.yaw, c.yaw + 30.0f})
            for (float pitch : {0.0f, 10.0f, 30.0f, 80.0f}) {
                const math::Vec3 camera = school.place(c.at, yaw, pitch);
                const std::string what = where(c.at, yaw, pitch);
                EXPECT_FALSE(school.wallInTheWay(camera)) << what;
                if (pitch <= 10.0f) {
                    EXPECT_GT(camera.z, -7.7f) << what;
                    EXPECT_LT(std::abs(camera.x), 14.7f) << what;
                }
            }
}

float opacityOf(const json& dump, const std::string& id) {
    for (const json& o : dump["objects"])
        if (o["id"] == id)
            for (const json& c : o["components"])
                if (c["type"] == "ModelRenderer")
                    return c["opacity"].get<float>();
    ADD_FAILURE() << "no model on " << id;
    return -1.0f;
}

json fadedIds(const json& dump) {
    for (const json& o : dump["objects"])
        if (o["id"] == "camera")
            for (const json& c : o["components"])
                if (c["type"] == "OccluderFade")
                    return c["faded"];
    return nullptr;
}

TEST(OrbitCameraScene, MotherFadesWhileSheStandsBetweenTheCameraAndHari) {
    BundledCamera home("Home");
    // Mother stands at (-1.6, 3); the camera looks past her from low behind.
    home.place({-1.6f, 0, 5.5f}, 0, 5);
    home.s.run(0.3f);
    json d = dumpState(home.s.world);
    EXPECT_NEAR(opacityOf(d, "mother"), 0.3f, 1e-4f);
    EXPECT_EQ(opacityOf(d, "hariBody"), 1.0f) << "Hari himself never fades";
    // The room's furniture fades too wherever it comes between them; mother is the one watched.
    const auto fadedMother = [](const json& ids) { return std::find(ids.begin(), ids.end(), "mother") != ids.end(); };
    EXPECT_TRUE(fadedMother(fadedIds(d))) << fadedIds(d);

    home.place({3, 0, 3}, 0, 5);
    home.s.run(0.05f);
    const float coming = opacityOf(dumpState(home.s.world), "mother");
    EXPECT_GT(coming, 0.3f);
    EXPECT_LT(coming, 1.0f) << "she comes back over the fade time, not at once";
    home.s.run(0.3f);
    d = dumpState(home.s.world);
    EXPECT_EQ(opacityOf(d, "mother"), 1.0f);
    EXPECT_FALSE(fadedMother(fadedIds(d))) << fadedIds(d);
}

// Hari walks back by the S key until the school fence stops him: the camera, kept in front of
// the fence, is pressed against his head, so he fades and the yard ahead shows; a few steps
// forward and he is whole again.
TEST(OrbitCameraScene, HariFadesWhileTheCameraIsPressedAgainstHimAtTheFence) {
    SceneFolderWorld s(bundledScenes(), "School");
    std::string error;
    std::optional<InputTimeline> keys = InputTimeline::fromJson(json::parse(R"([
        {"t": 0.5, "press": "s", "key": true}, {"t": 3.0, "release": "s", "key": true},
        {"t": 3.5, "press": "w", "key": true}, {"t": 4.2, "release": "w", "key": true}])"),
                                                                "test timeline", error);
    ASSERT_TRUE(keys) << error;
    constexpr float step = 1.0f / 60.0f;
    int frame = 0;
    const auto playUntil = [&](float seconds) {
        for (; frame * step < seconds; ++frame) {
            keys->runDue(s.world, frame + 1, frame * step);
            s.world.frame(step);
        }
    };
    playUntil(3.4f);
    json d = dumpState(s.world);
    EXPECT_NEAR(opacityOf(d, "hariBody"), 0.3f, 1e-4f)
        << "the camera at " << s.object("camera").position().z << ", Hari at " << s.object("player").position().z;
    playUntil(5.0f);
    d = dumpState(s.world);
    EXPECT_EQ(opacityOf(d, "hariBody"), 1.0f) << "the camera at " << s.object("camera").position().z;
}

} // namespace
} // namespace hari::test
