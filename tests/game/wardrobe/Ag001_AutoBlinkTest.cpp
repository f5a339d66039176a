/*
 * Checks the automatic blink against exact frame times. A face and an eye mesh are loaded, and a
 * recorder runs frame by frame, noting each frame in which the eyelid shape was written. The tests
 * compress that list into runs of equal weight or split it into blinks, then compare it with times
 * worked out from the interval and the length of a pass. Where chance decides, a copy of the
 * world's random generator predicts which checks arm a blink. Remaining tests cover the inactive
 * state, the named operations and a mesh that cannot be used.
 */
#include "support/TestWorld.h"

#include "engine/render/BlendShapes.h"
#include "game/wardrobe/Ag001_AutoBlink.h"

#include <string>
#include <vector>

namespace hari::test {
namespace {

using nlohmann::json;
using wardrobe::Ag001_AutoBlink;

// Frames of 1/64 s, a binary fraction, so the checks fall on the frames the sums say.
constexpr float dt = 1.0f / 64.0f;
// Written into the eyelid shape before every frame, so a frame that writes nothing shows.
constexpr float untouched = -1.0f;

// One frame that wrote the eyelid shape, with the game time the clock shows once that frame is
// done.
struct Write {
    double time;
    float weight;
};

// A face whose blink drives an eye mesh of nine shapes, all 50 but the eyelid shape.
struct Face {
    // Shape 7 is the eyelid, the eighth of nine weights counting from 0, and starts at 0 instead
    // of 50.
    explicit Face(json settings, json weights = json::array({50, 50, 50, 50, 50, 50, 50, 0, 50})) {
        settings["type"] = "Ag001_AutoBlink";
        // An explicit null counts as present, so a test can leave the mesh unset without getting
        // the default reference.
        if (!settings.contains("ref_SMR_EYE_DEF"))
            settings["ref_SMR_EYE_DEF"] = "#eyes";
        t.load({{"objects",
                 {{{"id", "eyes"}, {"components", {{{"type", "BlendShapes"}, {"weights", weights}}}}},
                  {{"id", "face"}, {"name", "Face"}, {"components", {settings}}}}}});
    }

    Ag001_AutoBlink& blink() { return *t.object("face").getComponent<Ag001_AutoBlink>(); }
    BlendShapes& mesh() { return *t.object("eyes").getComponent<BlendShapes>(); }

    // Runs `seconds` of frames and lists the frames that wrote the eyelid shape.
    std::vector<Write> record(float seconds) {
        std::vector<Write> writes;
        // Adding 0.5 rounds to the nearest whole frame: 0.45 s is 28.8 frames and runs 29, while
        // 0.04 s is 2.56 and runs 3.
        const int n = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i) {
            // Comparing with the previous weight would miss a frame that writes the same value
            // again. The tests drive the shape with weights of 0 or more, so -1 cannot be mistaken
            // for a write.
            mesh().weights[7] = untouched;
            t.frames(1, dt);
            if (mesh().weights[7] != untouched)
                writes.push_back({t.world.time.time, mesh().weights[7]});
        }
        return writes;
    }

    TestWorld t;
};

// The writes split into blinks, each ending with its open frame.
std::vector<std::vector<Write>> blinks(const std::vector<Write>& writes) {
    std::vector<std::vector<Write>> out(1);
    for (const Write& w : writes) {
        out.back().push_back(w);
        if (w.weight == 0.0f)
            out.emplace_back();
    }
    // The last group is either empty or a blink still running at the end of the recording. With no
    // writes at all, this leaves an empty result.
    out.pop_back();
    return out;
}

// Returns -1 when the weight was not written, a time the clock does not show. Exact comparison
// works because the weights are whole numbers assigned as they stand.
double firstTimeOf(const std::vector<Write>& writes, float weight) {
    for (const Write& w : writes)
        if (w.weight == weight)
            return w.time;
    return -1.0;
}

TEST(Ag001_AutoBlink, ABlinkArmedMidPassShowsClosedThenHalfClosedThenOpensOnceWhateverTheThreshold) {
    // Thresholds of 1 and more never arm, so the blink is armed by hand about 0.1 s into the
    // first pass; the half-closed tail stays the last 30 % of the pass for every threshold.
    for (float threshold : {1.0f, 7.0f}) {
        Face f(json{{"threshold", threshold}});
        // Six frames make 6/64, about 0.094 s, so the first visible frame is the seventh, at about
        // 0.109 s.
        f.t.frames(6, dt);
        f.blink().isBlink = true;
        const std::vector<Write> writes = f.record(2.0f);
        ASSERT_FALSE(writes.empty()) << threshold;
        EXPECT_NEAR(writes.front().time, 7 * dt, 1e-6) << "shows from the next frame";
        // Collapses repeated weights, so the order of phases can be checked apart from their
        // length in frames.
        std::vector<float> runs;
        for (const Write& w : writes)
            if (runs.empty() || runs.back() != w.weight)
                runs.push_back(w.weight);
        EXPECT_EQ(runs, (std::vector<float>{85, 20, 0})) << threshold;
        // A pass lasts 0.4 s and its half-closed part begins at 70 % of it, 0.4 * 0.7 = 0.28 s.
        // Arming the blink late shortens the closed phase without moving this point.
        EXPECT_NEAR(firstTimeOf(writes, 20), 0.28, dt) << threshold;
        EXPECT_NEAR(writes.back().time, 0.40, dt) << threshold << ": the pass ends";
        EXPECT_EQ(writes.back().weight, 0.0f) << "one open frame, then nothing";
        EXPECT_FALSE(f.blink().isBlink);
        // Samples the first shape and both neighbours of the eyelid, where an index off by one
        // would show.
        for (int shape : {0, 6, 8})
            EXPECT_EQ(f.mesh().weights[shape], 50.0f) << "only the eyelid shape moves";
    }
}

TEST(Ag001_AutoBlink, RandomChecksEveryIntervalArmABlinkWhenTheDrawIsAboveTheThreshold) {
    struct Case {
        float threshold;
        float interval;
    };
    // Two ordinary thresholds with different intervals, one below every draw and one that no draw
    // exceeds. Both intervals are whole numbers of frames, 64 and 48.
    for (const Case& c : {Case{0.3f, 1.0f}, Case{0.8f, 0.75f}, Case{-0.5f, 1.0f}, Case{1.0f, 1.0f}}) {
        Face f(json{{"threshold", c.threshold}, {"interval", c.interval}});
        // The blink is the only user of the world's generator: its draws are the mirror's.
        Random mirror = f.t.world.random;
        const float seconds = 10.0f;
        std::vector<double> armedAt;
        // The first check falls on the first frame, hence the added dt. Checks in the last half
        // second are left out because their blink could not finish: at 0.75 s the last one counted
        // is at 9 s, and a blink from 9.75 s is dropped by blinks() as incomplete.
        for (int check = 0; check * c.interval < seconds - 0.5f; ++check)
            if (mirror.value() > c.threshold)
                armedAt.push_back(dt + check * c.interval);
        const auto shown = blinks(f.record(seconds));
        // Stops the test on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(shown.size(), armedAt.size()) << c.threshold << "/" << c.interval;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_NEAR(shown[i].front().time, armedAt[i], 1e-6) << "blink " << i << " shows at its check";
            EXPECT_LE(shown[i].back().time - shown[i].front().time, 0.4 + 1e-3) << "blink " << i << " within a pass";
        }
        if (c.threshold < 0.0f) {
            EXPECT_EQ(shown.size(), 10u) << "a negative threshold arms at every check";
        }
        if (c.threshold >= 1.0f) {
            EXPECT_TRUE(shown.empty()) << "a threshold of 1 never arms";
        }
    }
}

TEST(Ag001_AutoBlink, WhileInactiveAnArmedBlinkWaitsAndLaterChecksAddNone) {
    Face f(json{{"threshold", -1}, {"interval", 1}, {"isActive", false}});
    // Checks fall at the start and at 1, 2 and 3 s. With a threshold of -1 each would arm a blink,
    // but they share one flag, so nothing queues up.
    EXPECT_TRUE(f.record(3.5f).empty());
    EXPECT_TRUE(f.blink().isBlink) << "armed at the first check, kept through three more";
    f.blink().isActive = true;
    const auto shown = blinks(f.record(0.45f));
    ASSERT_EQ(shown.size(), 1u) << "one blink, however many checks passed";
    EXPECT_NEAR(shown[0].front().time, 3.5 + dt, 1e-6) << "shows at once";
    // 224 frames, then 29, then these 3 make 256, exactly 4 s. The next check belongs to the frame
    // after that.
    EXPECT_TRUE(f.record(0.04f).empty()) << "nothing until the check at 4 s";
}

TEST(Ag001_AutoBlink, OperationsWriteTheirWeightOnTheEyelidShape) {
    // A threshold of 2 keeps automatic blinks away, so the weights read below come from the
    // operations. All three differ from the default weights of 85, 20 and 0.
    Face f(json{{"threshold", 2}, {"ratio_Close", 90}, {"ratio_HalfClose", 33}, {"ratio_Open", 4}});
    f.t.frames(1, dt);
    const std::vector<std::pair<std::string, float>> cases = {
        {"SetCloseEyes", 90}, {"SetHalfCloseEyes", 33}, {"SetOpenEyes", 4}};
    for (const auto& [op, weight] : cases) {
        f.t.world.sendMessage(f.t.object("face"), op);
        // Read without running a frame, so the operation itself must do the writing.
        EXPECT_EQ(f.mesh().weights[7], weight) << op;
    }
    // Puts the timer near its end and running, so the reset has both fields to change: it stops
    // the timer and restores the full 0.4 s.
    f.blink().timeRemining = 0.01f;
    f.blink().timerStarted = true;
    f.t.world.sendMessage(f.t.object("face"), "ResetTimer");
    EXPECT_FALSE(f.blink().timerStarted);
    EXPECT_FLOAT_EQ(f.blink().timeRemining, 0.4f);
}

TEST(Ag001_AutoBlink, AMissingEyeMeshOrEyelidShapeIsLoggedOnceAndNothingIsWritten) {
    struct Case {
        std::string name;
        json settings;
        json weights;
        std::string error;
    };
    // The second mesh has seven shapes, indices 0 to 6, one too few for shape 7.
    const std::vector<Case> cases = {
        {"unset", {{"ref_SMR_EYE_DEF", nullptr}}, json::array({0, 0, 0}), "ref_SMR_EYE_DEF is not set"},
        {"seven shapes", json::object(), json::array({1, 2, 3, 4, 5, 6, 7}), "has no blend shape 7 (it has 7)"},
    };
    for (const Case& c : cases) {
        json settings = c.settings;
        // Arms a blink at each check, every 0.5 s. Over 3 s that gives many chances to repeat the
        // error, yet one entry is expected.
        settings["threshold"] = -1;
        settings["interval"] = 0.5f;
        Face f(settings, c.weights);
        f.t.run(3.0f, dt);
        int errors = 0;
        // Counts every error from this component whatever its text, so a second error with other
        // wording would fail too.
        for (const log::Entry& e : log::entries())
            errors += e.level == log::Level::Error && e.text.find("Ag001_AutoBlink on 'Face'") != std::string::npos;
        EXPECT_EQ(errors, 1) << c.name;
        EXPECT_TRUE(logged(log::Level::Error, c.error)) << c.name;
        EXPECT_EQ(f.mesh().weights, c.weights.get<std::vector<float>>()) << c.name;
    }
}

} // namespace
} // namespace hari::test
