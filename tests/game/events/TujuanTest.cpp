/*
 * Loads the bundled scenes, puts each into a chosen point of the story and checks the goal text
 * and the marker the HUD shows for it. A stage is built from event flags, stored preferences and
 * objects removed or switched on; the world then runs a few frames so that the HUD can react
 * before anything is read. The event flags are global and outlive a world, so they are reset
 * around each test and between stages.
 */
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/ui/DrawnList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/events/EventActivator.h"
#include "game/events/EventFreeze.h"
#include "game/events/EventSetting.h"
#include "game/events/SetTujuan.h"

#include "support/SceneFolderWorld.h"

#include "game/events/EventSceneFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace hari::test {
namespace {

// The HUD's goal line in the bundled scenes, stage by stage: what the event flags, the store
// and the objects still there say the player is to do next.
struct Stage {
    // The flags are indices into EventSetting::globalBoolean, the prefs are integer entries of the
    // world's store, and gone and shown hold ids of objects to destroy or to activate.
    const char* scene;
    std::vector<int> flags;
    std::vector<std::pair<const char*, int>> prefs;
    std::vector<const char*> gone;
    std::vector<const char*> shown;
    const char* goal;
};

class GoalLine : public ::testing::Test {
protected:
    void SetUp() override { resetEventGlobals(); }
    void TearDown() override { resetEventGlobals(); }

    // The bundled scene `stage.scene`, a few frames in, with the stage's state set.
    SceneFolderWorld& reach(const Stage& stage) {
        // The flags go in before the world is built, so the scene finds them set from its start.
        // They can, as they are static and need no world.
        for (int flag : stage.flags)
            events::EventSetting::globalBoolean[static_cast<std::size_t>(flag)] = true;
        // Replaces the world of the previous stage, so references taken from an earlier reach() no
        // longer hold.
        w.emplace(bundledScenes(), stage.scene);
        // The store belongs to the world, so it can only be filled now, but still before the first
        // of the frames below.
        for (const auto& [key, value] : stage.prefs)
            w->world.prefs().setInt(key, value);
        w->frames(3);
        // Objects are removed and switched on only after the scene has run, as they would be in
        // play; the two frames after that let the goal line catch up.
        for (const char* id : stage.gone)
            w->world.destroy(w->object(id));
        for (const char* id : stage.shown)
            w->object(id).setActive(true);
        w->frames(2);
        return *w;
    }
    std::string line() { return w->object("gameController.goalLine").getComponent<Text>()->text; }
    GameObject& marker() { return w->object("gameController.goalMarker"); }

    std::optional<SceneFolderWorld> w;
};

TEST_F(GoalLine, ShowsWhatToDoNextAtEveryStageOfTheStory) {
    // Several rows differ in one thing only, to pin which condition wins. With flags 2 and 3 set,
    // two missing clues still leave the page goal, while an active schoolGhost takes over even
    // though all the clues are there.
    const std::vector<Stage> stages{
        {"Home", {}, {}, {}, {}, "Listen to mother"},
        {"Home", {1}, {}, {}, {}, "Go to bed: walk onto it"},
        {"School", {}, {}, {}, {}, "Read the notice board: press E"},
        {"School", {2}, {}, {}, {}, "Talk to Rani"},
        {"School", {2, 3}, {}, {}, {}, "Find the three torn pages"},
        {"School", {2, 3}, {}, {"clue1", "clue2"}, {}, "Find the three torn pages"},
        {"School", {2, 3}, {}, {"clue1", "clue2", "clue3"}, {"backDoor"}, "Go through the old wing's door"},
        {"School", {2, 3}, {}, {}, {"schoolGhost"}, "Beat the old wing's ghost: hold Attack (left click)"},
        {"SchoolNight", {}, {}, {}, {}, "Walk to the end of the hall"},
        {"SchoolNight", {}, {}, {"ghostGirlTalk"}, {}, "Leave the old wing"},
        {"City", {}, {}, {}, {}, "Beat the street ghost: hold Attack (left click)"},
        {"City", {}, {}, {"ghost"}, {}, "Take the bus home (or try the club up the street)"},
        {"Clubbing", {}, {}, {}, {}, "Talk to the bouncer: press E"},
        {"Clubbing", {}, {}, {}, {"goInButton"}, "Press Go in"},
        {"Clubbing", {10}, {}, {}, {}, "Put on the red jacket at the mirror"},
        {"Clubbing", {10}, {{"Outfit", 1}}, {}, {}, "Dance! Then take the exit home"},
        {"Night", {}, {}, {}, {}, "Go to bed: walk onto it"},
        {"Morning", {}, {}, {}, {}, "Go to school: press E at the front door"},
        {"Morning", {}, {}, {"frontDoorHandle"}, {"wayToSchool"}, "Walk out through the front door"},
    };
    for (const Stage& stage : stages) {
        // Without this, flags 2 and 3 of the School rows would still be set in the stages that
        // follow.
        resetEventGlobals();
        reach(stage);
        EXPECT_EQ(line(), stage.goal) << stage.scene;
        // The text component could be right while nothing is visible, so the drawn item is checked
        // too, with its opacity.
        const DrawnItem* drawn = w->world.drawn.find("gameController.goalLine");
        ASSERT_NE(drawn, nullptr) << stage.goal;
        EXPECT_EQ(drawn->text, stage.goal);
        EXPECT_GT(drawn->opacity, 0.9f) << stage.goal;
    }
}

TEST_F(GoalLine, TheMarkerStandsOverThePlaceAndKeepsToTheScreensEdgeWhenItIsBehind) {
    reach({"School", {}, {}, {}, {}, ""});
    ASSERT_NE(w->world.drawn.find("gameController.goalMarker"), nullptr);
    const Gui& gui = w->world.gui;
    // Screen pixels per unit of the layout, 1.2: the marker's anchoredPosition is in a layout 600
    // high, on a screen taken to be 720 high.
    const float scale = 720.0f / 600.0f;
    // Projects the notice board as it stands at the time of the call, raised by markerHeight, so
    // call it after moving the board. Screen y runs down and the layout's y runs up, hence the
    // subtraction. The place must be in front of the camera, or there is no point to read.
    const auto expected = [&] {
        const float height = w->object("gameController.goal").getComponent<events::SetTujuan>()->markerHeight;
        const math::Vec3 spot = w->object("noticeBoard").position() + math::Vec3(0, height, 0);
        const auto at = worldToScreen(*w->world.mainCamera(), spot, gui.screenWidth, gui.screenHeight);
        EXPECT_TRUE(at);
        return math::Vec2(at->x / scale, (gui.screenHeight - at->y) / scale);
    };
    EXPECT_LE(rectOf(marker()).anchoredPosition.y, 530.01f) << "never above the goal line";
    const std::string distance = w->object("gameController.goalMarkerDistance").getComponent<Text>()->text;
    // The square root of 25 + 36 is about 7.8, shown rounded to whole metres.
    EXPECT_EQ(distance, "8 m") << "the notice board is five across and six ahead";

    w->object("noticeBoard").setPosition({-2, -1, 6});
    w->frames(1);
    EXPECT_LT(glm::length(rectOf(marker()).anchoredPosition - expected()), 0.5f) << "it follows the place";

    // Behind the camera expected() is of no use, so the marker is compared with a fixed corner: 40
    // is half the width of the distance text.
    w->object("noticeBoard").setPosition({-3, 1, -30});
    w->frames(1);
    // The distance under the marker is 80 wide and reaches 33 below its centre, and stays on
    // the screen with it.
    EXPECT_LT(glm::length(rectOf(marker()).anchoredPosition - math::Vec2(40, 33)), 0.01f)
        << "behind, on the left: the lower left corner";

    // A held freeze hides the marker but leaves the goal text as it was.
    events::EventFreeze::of(w->world).hold();
    w->frames(1);
    EXPECT_EQ(w->world.drawn.find("gameController.goalMarker"), nullptr) << "an event has the player's eye";
    EXPECT_EQ(line(), "Read the notice board: press E");
}

TEST_F(GoalLine, ASceneWithoutGoalsShowsNone) {
    w.emplace(bundledScenes(), "School");
    w->frames(2);
    // The goals go after the scene has already run with them, so the text has to be cleared and
    // not merely never set.
    w->world.destroy(w->object("goals"));
    w->frames(2);
    EXPECT_EQ(line(), "");
    EXPECT_EQ(w->world.drawn.find("gameController.goalPanel"), nullptr);
    EXPECT_EQ(w->world.drawn.find("gameController.goalMarker"), nullptr);
}

} // namespace
} // namespace hari::test
