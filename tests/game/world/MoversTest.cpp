/*
 * Checks components that move, place or remove their object by stepping small JSON scenes through
 * time. Movement is compared with sums of whole frames, placement with the position and rotation
 * of a marker, and removal with a moment just before and just after it is due. Placement runs
 * either at start or on a message, and an incomplete setup is recognised by its warning in the
 * log.
 */
#include "support/TestWorld.h"

#include <algorithm>
#include <string>
#include <vector>

namespace hari::test {
namespace {

using nlohmann::json;

// Counts over the whole log, so the tests that expect exactly one warning rely on the log starting
// empty for each new TestWorld.
int warningsWith(const std::string& text) {
    int n = 0;
    for (const log::Entry& e : log::entries())
        n += e.level == log::Level::Warning && e.text.find(text) != std::string::npos;
    return n;
}

// Frames of 0.125 s, a binary fraction, so the legs end on the frame the sums say.
constexpr float step = 0.125f;

TEST(UpDownObjectC, MovesAlongItsOwnAxesAndReversesWhenEachLegIsOver) {
    struct Case {
        std::string name;
        json settings;
        json rotation;
        int legFrames;
        math::Vec3 peak;
    };
    // Peaks are legFrames times speed times 0.125. At the default speed of 5 a frame moves 0.625,
    // and eight frames make up the 1 s duration, so the ninth still moves before the direction
    // flips: 9 x 0.625 = 5.625. With duration 0 the first frame already ends the leg, at 0.625.
    const std::vector<Case> cases = {
        // 1 s of frames reaches the duration; the frame of the reversal still moves up.
        {"defaults: up 9 frames of 5 x 0.125, then back", json::object(), {0, 0, 0}, 9, {0, 5.625f, 0}},
        {"sideways", {{"moveX", 2}, {"moveY", 0}}, {0, 0, 0}, 9, {2.25f, 0, 0}},
        {"along its own forward, turned to face +x", {{"moveY", 0}, {"moveZ", 1}}, {0, 90, 0}, 9, {1.125f, 0, 0}},
        {"a zero duration reverses every frame", {{"duration", 0}}, {0, 0, 0}, 1, {0, 0.625f, 0}},
    };
    for (const Case& c : cases) {
        TestWorld t;
        json mover = c.settings;
        mover["type"] = "UpDownObjectC";
        t.load({{"objects",
                 {{{"id", "lift"}, {"position", {1, 2, 3}}, {"rotation", c.rotation}, {"components", {mover}}}}}});
        const math::Vec3 home{1, 2, 3};
        float farthest = 0.0f;
        // The second cycle shows that the timer starts afresh after a reversal and that no offset
        // builds up between legs.
        for (int cycle = 0; cycle < 2; ++cycle) {
            t.frames(c.legFrames, step);
            const math::Vec3 out = t.object("lift").position() - home;
            EXPECT_NEAR(glm::distance(out, c.peak), 0.0f, 1e-4f) << c.name << ", cycle " << cycle;
            t.frames(c.legFrames, step);
            EXPECT_NEAR(glm::distance(t.object("lift").position(), home), 0.0f, 1e-4f) << c.name << ": back home";
            farthest = std::max(farthest, glm::length(out));
        }
        EXPECT_NEAR(farthest, glm::length(c.peak), 1e-4f) << c.name;
    }
}

// A car at (1, 0, 1), a marker at (4, 0, -2) turned to face +x.
json placing(const std::string& type, bool objectSet, bool markerSet) {
    json placer = {{"type", type}};
    if (objectSet)
        placer["objectToMove"] = "#car";
    if (markerSet)
        placer["designatedPosition"] = "#marker";
    return {{"objects",
             {{{"id", "car"}, {"position", {1, 0, 1}}},
              {{"id", "marker"}, {"position", {4, 0, -2}}, {"rotation", {0, 90, 0}}},
              {{"id", "spot"}, {"components", {placer}}}}}};
}

bool onMarker(TestWorld& t) {
    return glm::distance(t.object("car").position(), t.object("marker").position()) < 1e-4f &&
           math::angle(t.object("car").rotation(), t.object("marker").rotation()) < 0.05f;
}

TEST(MoveObjectToPosition, PlacesTheObjectOnTheMarkerWhenItStarts) {
    struct Case {
        std::string name;
        bool objectSet;
        bool markerSet;
    };
    for (const Case& c :
         {Case{"both set", true, true}, Case{"marker unset", true, false}, Case{"object unset", false, true}}) {
        TestWorld t;
        t.load(placing("MoveObjectToPosition", c.objectSet, c.markerSet));
        // Several frames run so that a warning repeated per frame would raise the count above one.
        t.frames(5);
        const bool complete = c.objectSet && c.markerSet;
        EXPECT_EQ(onMarker(t), complete) << c.name;
        EXPECT_EQ(warningsWith("ObjectToMove or DesignatedPosition is not assigned."), complete ? 0 : 1)
            << c.name << ": warned once, at start";
    }
}

TEST(SpawnPointCar, PlacesTheObjectOnTheMarkerOnlyOnExitCar) {
    TestWorld t;
    t.load(placing("SpawnPointCar", true, true));
    t.frames(2);
    EXPECT_FALSE(onMarker(t));
    t.world.sendMessage(t.object("spot"), "ExitCar");
    // Read straight after the message, with no frame between, so the placement has to happen
    // inside the call.
    EXPECT_TRUE(onMarker(t));

    TestWorld unset;
    unset.load(placing("SpawnPointCar", true, false));
    unset.frames(2);
    unset.world.sendMessage(unset.object("spot"), "ExitCar");
    EXPECT_FALSE(onMarker(unset));
    EXPECT_EQ(warningsWith("ObjectToMove or DesignatedPosition is not assigned."), 1);
}

// The times kept and gone count from the loading of the scene and enclose the expected removal.
// For the late activation that is 1 + 1.5 = 2.5 s, between 2.45 and 2.55.
TEST(DestroyObjectC, RemovesItsObjectTheDurationAfterItFirstBecameActive) {
    struct Case {
        std::string name;
        json settings;
        bool startsActive;
        float kept;
        float gone;
    };
    const std::vector<Case> cases = {
        {"defaults: 1.5 s", json::object(), true, 1.45f, 1.55f},
        {"a zero duration: at the end of the first frame", {{"duration", 0}}, true, 0.0f, 0.02f},
        {"counted from its activation at 1 s", json::object(), false, 2.45f, 2.55f},
    };
    for (const Case& c : cases) {
        TestWorld t;
        json destroyer = c.settings;
        destroyer["type"] = "DestroyObjectC";
        t.load({{"objects", {{{"id", "smoke"}, {"active", c.startsActive}, {"components", {destroyer}}}}}});
        if (!c.startsActive) {
            t.run(1.0f, 0.01f);
            t.object("smoke").setActive(true);
        }
        const float elapsed = c.startsActive ? 0.0f : 1.0f;
        // With kept at 0 no frame runs, so the object is looked up before the component has had a
        // chance to act.
        if (c.kept > elapsed)
            t.run(c.kept - elapsed, 0.01f);
        EXPECT_NE(t.world.findById("smoke"), nullptr) << c.name << ": still there at " << c.kept << " s";
        t.run(c.gone - std::max(c.kept, elapsed), 0.01f);
        EXPECT_EQ(t.world.findById("smoke"), nullptr) << c.name << ": gone by " << c.gone << " s";
    }
}

} // namespace
} // namespace hari::test
