/*
 * Checks how the quality level kept in the preferences decides the render preset, the options
 * page's marks, and the far clip and fog end of a scene. The range tests store a level, load a
 * small JSON scene through startScene, run one frame and read the result from the state dump. The
 * level has to be stored first, since the range components act at scene start and ignore later
 * changes. A stored level is not a preset index: 0, 1 and 2 map to presets 1, 2 and 0.
 */
#include "support/TestWorld.h"

#include "engine/dump/StateDump.h"
#include "engine/render/Camera.h"
#include "game/atmosphere/GraphicSettingsManager.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hari::test {
namespace {

using nlohmann::json;

// Neither number occurs in the expected ranges below, so reading 333 or 222 back means that the
// component left the value alone.
constexpr float authoredFar = 333, authoredFogEnd = 222;

// Six presets named after their index, so the dump shows which one is in use.
void loadPresets(World& world) {
    json presets = json::array();
    for (int i = 0; i < 6; ++i)
        presets.push_back({{"name", "P" + std::to_string(i)}});
    ASSERT_TRUE(world.quality.load(presets, "test presets"));
}

// A scene with a main camera and fog as authored, and `components` on one object; the stored
// level (if any) is written before the scene starts.
json startScene(TestWorld& t, std::optional<int> stored, const json& components, const std::string& fogMode = "Linear",
                bool camera = true) {
    if (stored)
        t.world.prefs().setInt("QualityLevel", *stored);
    json objects = {{{"id", "range"}, {"components", components}}};
    if (camera)
        objects.push_back(
            {{"id", "eye"}, {"components", {{{"type", "Camera"}, {"main", true}, {"farClip", authoredFar}}}}});
    t.load(
        {{"render", {{"fog", {{"enabled", true}, {"mode", fogMode}, {"end", authoredFogEnd}}}}}, {"objects", objects}});
    // The components get one frame to act before the dump is taken.
    t.frames(1);
    return dumpState(t.world)["render"];
}

struct Range {
    float fogEnd, far;
};

// get<float> throws on null, so this works only for a scene with a camera; the test without one
// reads the JSON itself.
Range rangeOf(const json& render) { return {render["fog"]["end"].get<float>(), render["cameraFarClip"].get<float>()}; }

TEST(GraphicSettingsManager, ApplySettingsSelectsThePresetOfTheStoredLevelAndNamesIt) {
    struct Case {
        std::optional<int> stored;
        int preset;
        std::string logged;
    };
    // Levels 0 to 2 are shifted to presets 1, 2 and 0, while 3 to 5 keep their number. Nothing
    // stored counts as 0. A level outside the six, such as 6 or -1, gives preset 0 and is logged
    // as the bare number instead of a name.
    const std::vector<Case> cases{
        {std::nullopt, 1, "VeryLow"}, {0, 1, "VeryLow"}, {1, 2, "Low"}, {2, 0, "Medium"}, {3, 3, "High"},
        {4, 4, "VeryHigh"},           {5, 5, "Ultra"},   {6, 0, "6"},   {-1, 0, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? "stored " + std::to_string(*c.stored) : "nothing stored");
        TestWorld t;
        loadPresets(t.world);
        // Starting from preset 3 means that a message with no effect fails in every case but
        // stored 3, where only the log line shows that it was handled.
        t.world.quality.setQualityLevel(3);
        startScene(t, c.stored, {{{"type", "GraphicSettingsManager"}}});
        t.world.sendMessage(t.object("range"), "ApplySettings");
        const json quality = dumpState(t.world)["render"]["quality"];
        EXPECT_EQ(quality["level"], c.preset);
        EXPECT_EQ(quality["name"], "P" + std::to_string(c.preset));
        EXPECT_TRUE(logged(log::Level::Info, "Quality Level set to: " + c.logged));
    }
}

TEST(GraphicSettingsManager, TheButtonsStoreTheChoiceWhichShowsOnlyWhenApplied) {
    struct Case {
        const char* button;
        int stored, preset;
        const char* name;
    };
    for (const Case& c :
         {Case{"SetLow", 1, 2, "Low"}, Case{"SetMed", 0, 1, "VeryLow"}, Case{"SetHigh", 4, 4, "VeryHigh"}}) {
        SCOPED_TRACE(c.button);
        TestWorld t;
        loadPresets(t.world);
        t.world.quality.setQualityLevel(3);
        // The stored 2 differs from the 1, 0 and 4 that the buttons write, so a button that stored
        // nothing would be noticed.
        startScene(t, 2, {{{"type", "GraphicSettingsManager"}}});
        t.world.sendMessage(t.object("range"), c.button);
        EXPECT_EQ(t.world.prefs().getInt("QualityLevel", -9), c.stored);
        // Stored 2 would select preset 0, so level 3 here also shows that starting the scene
        // applies nothing.
        EXPECT_EQ(t.world.quality.level(), 3) << "the button alone leaves the preset";
        t.world.sendMessage(t.object("range"), "Appli");
        EXPECT_EQ(t.world.quality.level(), c.preset);
        EXPECT_TRUE(logged(log::Level::Info, std::string("Quality Level set to: ") + c.name));
    }
}

TEST(GraphicSettingsManager, AtStartUpTheStoredLevelWinsOverTheRequestedPreset) {
    struct Case {
        std::optional<int> stored, requested;
        int preset;
    };
    // The stored level goes through the same mapping as above (1 gives preset 2), and the request
    // counts only when nothing is stored. A stored 0 is a real choice: with 3 requested, the
    // result is still preset 1.
    for (const Case& c : {Case{std::nullopt, std::nullopt, 1}, Case{std::nullopt, 5, 5}, Case{4, 5, 4},
                          Case{1, std::nullopt, 2}, Case{0, 3, 1}}) {
        TestWorld t;
        loadPresets(t.world);
        if (c.stored)
            t.world.prefs().setInt("QualityLevel", *c.stored);
        atmosphere::applyStartupQuality(t.world, c.requested);
        EXPECT_EQ(t.world.quality.level(), c.preset)
            << "stored " << c.stored.value_or(-1) << ", asked " << c.requested.value_or(-1);
    }
}

// The options page's three buttons with their marks, all authored on; `stored` is written first.
void loadMarkedButtons(TestWorld& t, std::optional<int> stored) {
    if (stored)
        t.world.prefs().setInt("QualityLevel", *stored);
    // The marks start active, so a hidden mark proves that the component switched it off; with
    // level 2 stored it has to switch off all three.
    t.load({{"objects",
             {{{"id", "buttons"},
               {"components",
                {{{"type", "GraphicSettingsManager"}},
                 {{"type", "QualityChoiceMarks"},
                  {"lowMark", "#low"},
                  {"mediumMark", "#medium"},
                  {"highMark", "#high"}}}}},
              {{"id", "low"}},
              {{"id", "medium"}},
              {{"id", "high"}}}}});
    t.frames(1);
}

std::vector<bool> marks(TestWorld& t) {
    return {t.object("low").activeSelf(), t.object("medium").activeSelf(), t.object("high").activeSelf()};
}

TEST(QualityChoiceMarks, MarkOnlyTheStoredChoice) {
    struct Case {
        std::optional<int> stored;
        std::vector<bool> shown; // low, medium, high
    };
    // The buttons store 1, 0 and 4. Levels 2 and 5 belong to no button and leave the three marks
    // off, while a missing level marks medium just as 0 does.
    const std::vector<Case> cases{
        {std::nullopt, {false, true, false}},
        {0, {false, true, false}},
        {1, {true, false, false}},
        {4, {false, false, true}},
        {2, {false, false, false}},
        {5, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? "stored " + std::to_string(*c.stored) : "nothing stored");
        TestWorld t;
        loadMarkedButtons(t, c.stored);
        EXPECT_EQ(marks(t), c.shown);
    }
}

TEST(QualityChoiceMarks, APressMovesTheMarkBeforeTheChoiceIsApplied) {
    TestWorld t;
    loadMarkedButtons(t, std::nullopt);
    // Medium is marked at first, so in this order each press has to move the mark. No apply
    // message is sent, so the mark follows the stored choice and not the preset.
    for (const auto& [button, shown] : {std::pair{"SetHigh", std::vector<bool>{false, false, true}},
                                        std::pair{"SetLow", std::vector<bool>{true, false, false}},
                                        std::pair{"SetMed", std::vector<bool>{false, true, false}}}) {
        t.world.sendMessage(t.object("buttons"), button);
        t.frames(1);
        EXPECT_EQ(marks(t), shown) << button;
    }
}

TEST(CameraRange, EachComponentSetsTheRangeOfItsTableRow) {
    struct Case {
        std::optional<int> stored;
        float clippingFar;
        float fogEnd;
        Range manual;
    };
    // The components differ where a level has no row of its own: for 2, 3 and 5 the clipping and
    // fog components leave the authored 333 and 222, while the manual one falls back to the 39 and
    // 40 of level 0.
    const std::vector<Case> cases{
        {std::nullopt, 40, 39, {39, 40}},
        {0, 40, 39, {39, 40}},
        {1, 20, 19, {19, 20}},
        {4, 60, 55, {49, 50}},
        {2, authoredFar, authoredFogEnd, {39, 40}},
        {3, authoredFar, authoredFogEnd, {39, 40}},
        {5, authoredFar, authoredFogEnd, {39, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? "stored " + std::to_string(*c.stored) : "nothing stored");
        {
            TestWorld t;
            EXPECT_EQ(rangeOf(startScene(t, c.stored, {{{"type", "CameraClippingPlaneManager"}}})).far, c.clippingFar);
        }
        {
            TestWorld t;
            const Range r = rangeOf(startScene(t, c.stored, {{{"type", "FogDistanceChanger"}}}));
            EXPECT_EQ(r.fogEnd, c.fogEnd);
            EXPECT_EQ(r.far, authoredFar);
        }
        {
            TestWorld t;
            const Range r = rangeOf(startScene(t, c.stored, {{{"type", "ManualCameraChanger"}}}));
            EXPECT_EQ(r.fogEnd, c.manual.fogEnd);
            EXPECT_EQ(r.far, c.manual.far);
        }
        {
            TestWorld t;
            const Range r = rangeOf(startScene(t, c.stored, {{{"type", "AutoCameraChanger"}}}));
            // The same 19 and 20 are expected for every row, so this component does not depend on
            // the stored level.
            EXPECT_EQ(r.fogEnd, 19);
            EXPECT_EQ(r.far, 20);
        }
    }
}

TEST(CameraRange, FogThatIsNotLinearKeepsTheFogAndManualRanges) {
    for (const char* mode : {"Exponential", "ExponentialSquared"}) {
        SCOPED_TRACE(mode);
        for (const char* type : {"FogDistanceChanger", "ManualCameraChanger"}) {
            TestWorld t;
            // Under linear fog, level 1 would give a fog end of 19 and, for the manual component,
            // a far clip of 20.
            const Range r = rangeOf(startScene(t, 1, {{{"type", type}}}, mode));
            EXPECT_EQ(r.fogEnd, authoredFogEnd) << type;
            EXPECT_EQ(r.far, authoredFar) << type;
        }
        TestWorld t;
        const Range r = rangeOf(startScene(t, 4, {{{"type", "AutoCameraChanger"}}}, mode));
        EXPECT_EQ(r.fogEnd, 19);
        EXPECT_EQ(r.far, 20);
    }
}

TEST(CameraRange, AnAssignedCameraIsAdjustedRatherThanTheMainOne) {
    TestWorld t;
    t.world.prefs().setInt("QualityLevel", 1);
    t.load({{"objects",
             {{{"id", "range"}, {"components", {{{"type", "CameraClippingPlaneManager"}, {"targetCamera", "#side"}}}}},
              {{"id", "side"}, {"components", {{{"type", "Camera"}, {"farClip", 500}}}}},
              {{"id", "eye"}, {"components", {{{"type", "Camera"}, {"main", true}, {"farClip", authoredFar}}}}}}}});
    t.frames(1);
    // Level 1 lowers the assigned camera from 500 to 20, while the main camera keeps its authored
    // 333.
    EXPECT_EQ(t.object("side").getComponent<Camera>()->farClip, 20);
    EXPECT_EQ(t.object("eye").getComponent<Camera>()->farClip, authoredFar);
}

TEST(CameraRange, WithoutACameraTheFogStepStandsAndTheCameraStepIsAnError) {
    TestWorld t;
    const json render = startScene(t, 4, {{{"type", "AutoCameraChanger"}}}, "Linear", false);
    // The fog end is set although the camera step fails, so a missing camera neither prevents nor
    // undoes it.
    EXPECT_EQ(render["fog"]["end"], 19);
    EXPECT_TRUE(render["cameraFarClip"].is_null());
    EXPECT_TRUE(logged(log::Level::Error, "AutoCameraChanger on 'range': targetCamera is not set"));
    for (const char* type : {"ManualCameraChanger", "CameraClippingPlaneManager"}) {
        TestWorld u;
        startScene(u, 4, {{{"type", type}}}, "Linear", false);
        EXPECT_TRUE(logged(log::Level::Error, std::string(type) + " on 'range': targetCamera is not set"));
    }
}

TEST(CameraRange, ActsOnlyWhenTheSceneStartsAndReadsTheKeyItIsGiven) {
    TestWorld t;
    t.world.prefs().setInt("Graphics", 1);
    // The two keys disagree: QualityLevel 4 would give 49 and 50, Graphics 1 gives 19 and 20, so
    // the result shows which key was read.
    const Range r = rangeOf(startScene(t, 4, {{{"type", "ManualCameraChanger"}, {"quality", "Graphics"}}}));
    EXPECT_EQ(r.fogEnd, 19);
    EXPECT_EQ(r.far, 20);
    t.world.prefs().setInt("Graphics", 4);
    // Reading the key again during these frames would raise the far clip to 50.
    t.frames(2);
    EXPECT_EQ(rangeOf(dumpState(t.world)["render"]).far, 20) << "a running scene keeps its range";
}

} // namespace
} // namespace hari::test
