#include "game/events/EventSceneFixture.h"

#include "engine/dump/StateDump.h"
#include "engine/input/InputTimeline.h"

#include <optional>
#include <string>
#include <vector>

namespace hari::test {
namespace {

using json = nlohmann::json;

// What one frame's state dump shows of the story event.
struct Frame {
    double time = 0.0;
    bool running = false;
    bool frozen = false;
    bool playerActive = false;
    bool buttonsActive = false;
    bool skipActive = false;
    bool arrowsActive = false;
    bool boxActive = false;
    std::string line;
    std::string speaker;
    float gateX = 0.0f;
    bool rewardActive = false;
};

const json& objectIn(const json& dump, const std::string& id) {
    for (const json& object : dump["objects"])
        if (object["id"] == id)
            return object;
    ADD_FAILURE() << "no object " << id << " in the dump";
    static const json none = json::object();
    return none;
}

const json& componentOf(const json& object, const std::string& type) {
    for (const json& component : object["components"])
        if (component["type"] == type)
            return component;
    ADD_FAILURE() << "no " << type << " on " << object.value("id", "?");
    static const json none = json::object();
    return none;
}

Frame read(const json& dump) {
    const json& activator = componentOf(objectIn(dump, "mother"), "EventActivator");
    return {dump["time"].get<double>(),
            activator["eventRunning"].get<bool>(),
            activator["globalFreeze"].get<bool>(),
            objectIn(dump, "player")["active"].get<bool>(),
            objectIn(dump, "buttons")["active"].get<bool>(),
            objectIn(dump, "skip")["active"].get<bool>(),
            objectIn(dump, "arrows")["active"].get<bool>(),
            objectIn(dump, "textBox")["active"].get<bool>(),
            componentOf(objectIn(dump, "dialogText"), "Text")["text"].get<std::string>(),
            componentOf(objectIn(dump, "nameText"), "Text")["text"].get<std::string>(),
            objectIn(dump, "gate")["position"][0].get<float>(),
            objectIn(dump, "reward")["active"].get<bool>()};
}

// The story fixture played headless the way `hari run` plays it: the talk key in front of
// the mother, two lines confirmed with "Fire1", a wait, the gate moved with sendBack, a flag
// set and tested, and the reward shown on the passing branch. Every frame's dump is kept.
class EventStory : public EventScene {
protected:
    void play(double seconds) {
        ASSERT_TRUE(t.world.input.loadBindings(HARI_FIXTURES_DIR "/../../assets/input.json"));
        ASSERT_TRUE(t.world.scenes().setFolder(HARI_FIXTURES_DIR "/events"));
        ASSERT_TRUE(t.world.scenes().loadNow("Story"));
        std::string error;
        std::optional<InputTimeline> timeline =
            InputTimeline::fromFile(HARI_FIXTURES_DIR "/events/story-input.json", error);
        ASSERT_TRUE(timeline) << error;
        const double dt = 1.0 / 60.0;
        for (std::int64_t k = 1; k * dt <= seconds; ++k) {
            timeline->runDue(t.world, k, static_cast<double>(k) * dt);
            t.world.frame(static_cast<float>(dt));
            frames.push_back(read(dumpState(t.world)));
        }
    }

    // Index of the first frame from `from` on that satisfies `test`; fails when none does.
    template <typename Test>
    std::size_t first(Test test, std::size_t from = 0) const {
        for (std::size_t i = from; i < frames.size(); ++i)
            if (test(frames[i]))
                return i;
        ADD_FAILURE() << "no such frame";
        return frames.size() - 1;
    }

    std::vector<Frame> frames;
};

TEST_F(EventStory, TwoLinesAWaitAMoveAndAFlagRunUnderTheFreezeFrameByFrame) {
    play(3.5);
    const std::size_t start = first([](const Frame& f) { return f.running; });
    const std::size_t end = first([](const Frame& f) { return !f.running; }, start);
    EXPECT_NEAR(frames[start].time, 0.1, 0.02) << "the talk key starts it";

    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        const bool during = i >= start && i < end;
        SCOPED_TRACE(testing::Message() << "frame " << i + 1 << " at " << f.time << " s");
        EXPECT_EQ(f.frozen, during);
        EXPECT_EQ(f.playerActive, !during) << "the frozen player is put away";
        EXPECT_EQ(f.buttonsActive, !during) << "the game's buttons give way";
        EXPECT_EQ(f.skipActive, during) << "to the event's own controls";
        EXPECT_EQ(f.arrowsActive, during);
    }

    // The first line types itself out and waits; the first press closes it.
    const std::size_t firstLine = first([](const Frame& f) { return f.line == "Halo, Hari."; }, start);
    EXPECT_EQ(frames[firstLine].speaker, "Ibu");
    EXPECT_TRUE(frames[firstLine].boxActive);
    EXPECT_LT(frames[firstLine].time, 1.2);
    const std::size_t secondLine = first([](const Frame& f) { return f.line != "Halo, Hari."; }, firstLine);
    EXPECT_NEAR(frames[secondLine].time, 1.2, 0.02);
    // The second press lands mid-line and completes it; only the third closes it.
    EXPECT_EQ(first([](const Frame& f) { return f.line == "Pulang dulu."; }, secondLine),
              first([](const Frame& f) { return f.time >= 1.4 - 1e-9; }));
    const std::size_t closed = first([](const Frame& f) { return !f.boxActive; }, secondLine);
    EXPECT_NEAR(frames[closed].time, 1.6, 0.02);

    // Half a second later the gate sets off at 4 units a second; the event waits for it.
    const std::size_t moving = first([](const Frame& f) { return f.gateX > 3.0f; }, closed);
    EXPECT_NEAR(frames[moving].time - frames[closed].time, 0.5, 0.04);
    EXPECT_FALSE(frames[moving].rewardActive);
    EXPECT_NEAR(frames[end].time - frames[moving].time, 0.75, 0.05) << "three units at 4 per second";
    EXPECT_NEAR(frames[end].gateX, 6.0f, 0.06f);

    // The flag was set and tested: the passing branch showed the reward, the break was jumped.
    EXPECT_TRUE(flag(7));
    EXPECT_TRUE(frames[end].rewardActive);
    EXPECT_TRUE(frames.back().rewardActive);
    EXPECT_FALSE(frames.back().running);
}

} // namespace
} // namespace hari::test
