#include "engine/input/InputTimeline.h"
#include "engine/ui/DrawnList.h"
#include "game/world/SemiAutomaticDoor.h"

#include "support/SceneFolderWorld.h"

#include "game/events/EventSceneFixture.h"

#include <optional>
#include <string>

// Every way on in the bundled story, walked and pressed as a player does: axis and key entries
// only, no calls and no teleports.
namespace hari::test {
namespace {

using nlohmann::json;

constexpr float dt = 1.0f / 60.0f;

class WaysOn : public ::testing::Test {
protected:
    void SetUp() override { resetEventGlobals(); }
    void TearDown() override { resetEventGlobals(); }

    // Plays `entries` on the bundled scene `start` until `until` is the active scene or
    // `seconds` have passed; true when it came.
    bool play(const std::string& start, const json& entries, float seconds, const std::string& until) {
        w.emplace(bundledScenes(), start);
        std::string error;
        std::optional<InputTimeline> timeline = InputTimeline::fromJson(entries, "test timeline", error);
        EXPECT_TRUE(timeline) << error;
        const int frames = static_cast<int>(seconds / dt);
        for (int k = 1; k <= frames && timeline; ++k) {
            if (w->active() == until)
                return true;
            timeline->runDue(w->world, k, (k - 1) * dt);
            w->world.frame(dt);
        }
        return w->active() == until;
    }

    std::optional<SceneFolderWorld> w;
};

TEST_F(WaysOn, MorningsFrontDoorOpensByEFromInsideTheHouse) {
    const json steps = json::parse(R"([
        {"t": 0.5, "axis": "Horizontal", "value": 1}, {"t": 0.85, "axis": "Horizontal", "value": 0},
        {"t": 1.3, "axis": "Vertical", "value": 1}, {"t": 2.6, "axis": "Vertical", "value": 0},
        {"t": 3.0, "press": "e", "key": true}, {"t": 3.1, "release": "e", "key": true},
        {"t": 3.5, "axis": "Vertical", "value": 1}])");
    EXPECT_TRUE(play("Morning", steps, 6.0f, "School"));
}

TEST_F(WaysOn, MorningsFrontDoorOpensByEFromBesideIt) {
    // Up to the back wall a step to the right of the door, where the look straight ahead
    // meets the wall and misses the door's edge.
    const json steps = json::parse(R"([
        {"t": 0.5, "axis": "Horizontal", "value": 1}, {"t": 1.1, "axis": "Horizontal", "value": 0},
        {"t": 1.5, "axis": "Vertical", "value": 1}, {"t": 2.8, "axis": "Vertical", "value": 0}])");
    ASSERT_FALSE(play("Morning", steps, 3.4f, "School"));
    const math::Vec3 at = w->object("player").position();
    EXPECT_GT(at.x - 0.3f, 3.0f) << "clear of the door's right edge";
    EXPECT_GT(at.z, 7.3f) << "at the wall";
    bool prompted = false;
    for (const DrawnItem& item : w->world.drawn.items())
        prompted = prompted || item.text == "[e] Check";
    EXPECT_TRUE(prompted) << "the prompt is on the screen";
    w->world.input.pressKey("e");
    w->frames(2);
    w->world.input.releaseKey("e");
    EXPECT_EQ(w->world.findById("frontDoorHandle"), nullptr) << "E opened the door";
    w->world.input.setAxis("Horizontal", -1.0f);
    EXPECT_TRUE(w->runUntil("School", 1.5f)) << "a step left, into the open door";
}

TEST_F(WaysOn, TheClubsBouncerTalksByEAndGoInOpensTheInnerDoor) {
    // The bouncer walks to his place first; Hari goes up to him, presses E, hears him out.
    const json steps = json::parse(R"([
        {"t": 3.0, "axis": "Vertical", "value": 1}, {"t": 3.7, "axis": "Vertical", "value": 0},
        {"t": 4.5, "axis": "Horizontal", "value": 1}, {"t": 5.5, "axis": "Horizontal", "value": 0},
        {"t": 6.0, "press": "e", "key": true}, {"t": 6.1, "release": "e", "key": true},
        {"t": 8.5, "press": "Fire1"}, {"t": 8.6, "release": "Fire1"}])");
    play("Clubbing", steps, 9.0f, "");
    bool goIn = false;
    for (const DrawnItem& item : w->world.drawn.items())
        goIn = goIn || (item.id == "goInButton" && item.kind == DrawnItem::Kind::Button && item.text == "Go in");
    ASSERT_TRUE(goIn) << "the bouncer's line ends with Go in";
    w->click("goInButton");
    w->frames(1);
    EXPECT_EQ(w->object("doorControl").getComponent<world::SemiAutomaticDoor>()->m_state, 1);
}

TEST_F(WaysOn, TheThreePagesOpenTheOldWingsDoorAtTheEastEndOfTheSchool) {
    // Page one by the canteen, page two at the back left, page three front right, then up the
    // yard past the old wing's path on its west side and along the building to the door.
    const json steps = json::parse(R"([
        {"t": 0.5, "axis": "Vertical", "value": 1}, {"t": 1.167, "axis": "Vertical", "value": 0},
        {"t": 1.617, "axis": "Horizontal", "value": -1}, {"t": 2.95, "axis": "Horizontal", "value": 0},
        {"t": 3.4, "axis": "Horizontal", "value": -1}, {"t": 3.9, "axis": "Horizontal", "value": 0},
        {"t": 4.35, "axis": "Vertical", "value": 1}, {"t": 6.183, "axis": "Vertical", "value": 0},
        {"t": 6.633, "axis": "Vertical", "value": -1}, {"t": 8.967, "axis": "Vertical", "value": 0},
        {"t": 9.417, "axis": "Horizontal", "value": 1}, {"t": 12.583, "axis": "Horizontal", "value": 0},
        {"t": 13.033, "axis": "Horizontal", "value": -1}, {"t": 13.533, "axis": "Horizontal", "value": 0},
        {"t": 13.983, "axis": "Vertical", "value": 1}, {"t": 17.817, "axis": "Vertical", "value": 0},
        {"t": 18.267, "axis": "Horizontal", "value": 1}, {"t": 19.1, "axis": "Horizontal", "value": 0}])");
    EXPECT_TRUE(play("School", steps, 21.0f, "SchoolNight"));
}

} // namespace
} // namespace hari::test
