/*
 * Tests a door that toggles between open and closed with a clip and a sound, and a passage that
 * swaps two looks according to a stored integer. Door and Passage build the scenes, and their
 * load() takes fields that replace the default wiring, with null leaving a reference unset. Door
 * tests drive the component through timed calls or direct messages; passage tests change the store
 * and run frames.
 */
#include "support/TestWorld.h"

#include "engine/animation/ClipAnimation.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/InputTimeline.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/world/Pintu.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace hari::test {
namespace {

using nlohmann::json;
using world::Pintu;

// The single key holds the scale at 1, so the clip changes nothing visible and serves only to be
// playing for its 0.5 s.
json clip(const std::string& name) {
    const json key = {{"t", 0}, {"value", {1, 1, 1}}};
    return {{"name", name}, {"length", 0.5}, {"curves", {{{"property", "scale"}, {"keys", {key}}}}}};
}

// Runs the world at 60 frames a second and issues due entries before each frame. Entry times count
// from the start of this call, not from the start of the world, so a second play() begins again
// near 0. The small tolerance keeps rounding from dropping the last frame: 0.5 s gives 30 frames.
void play(TestWorld& t, const json& entries, float seconds) {
    std::string error;
    std::optional<InputTimeline> timeline = InputTimeline::fromJson(entries, "door timeline", error);
    ASSERT_TRUE(timeline) << error;
    const double dt = 1.0 / 60.0;
    for (std::int64_t k = 1; k * dt <= seconds + 1e-9; ++k) {
        timeline->runDue(t.world, k, static_cast<double>(k) * dt);
        t.world.frame(static_cast<float>(dt));
    }
}

struct Door {
    Door() {
        // The sounds are registered before any scene loads, so the door's sound fields have assets
        // to name.
        for (const char* name : {"DoorOpen", "DoorClose", "DoorUnlock"})
            t.world.assets.add(AssetKind::Sound, name, {{"tone", {{"frequency", 220}, {"seconds", 0.2}}}});
    }

    void load(json fields = json::object()) {
        json pintu = {{"type", "Pintu"},
                      {"m_doorAnimation", "#pintu"},
                      {"m_openDoorAnimationName", "open"},
                      {"m_closeDoorAnimationName", "close"},
                      {"openSound", "DoorOpen"},
                      {"closeSound", "DoorClose"},
                      {"unlockSound", "DoorUnlock"}};
        // Overwrites defaults field by field, so a test passes just what differs, such as a null
        // openSound.
        pintu.update(fields);
        t.load({{"objects",
                 {{{"id", "pintu"},
                   {"name", "Pintu"},
                   {"position", {1, 0, 2}},
                   {"components", {{{"type", "ClipAnimation"}, {"clips", {clip("open"), clip("close")}}}, pintu}}}}}});
        t.frames(1);
    }

    std::vector<std::string> sounds() {
        std::vector<std::string> names;
        for (const PlayedSound& s : t.world.audio().recorder()->played())
            names.push_back(s.clip);
        return names;
    }
    Pintu& pintu() { return *t.object("pintu").getComponent<Pintu>(); }
    std::string clipPlaying() { return t.object("pintu").getComponent<ClipAnimation>()->playingClip(); }

    TestWorld t;
};

TEST(DoorPintu, InteractTogglesAndIgnoresCallsWhileAClipPlays) {
    Door d;
    d.load();
    // The open clip starts at about 0.1 s and lasts 0.5 s, so the call at 0.3 s falls inside it
    // and is ignored.
    play(d.t, {{{"t", 0.1}, {"call", "#pintu/Pintu.Interact"}}, {{"t", 0.3}, {"call", "#pintu/Pintu.Interact"}}},
         0.35f);
    EXPECT_TRUE(d.pintu().m_isOpen) << "the second call came while the open clip played";
    EXPECT_EQ(d.clipPlaying(), "open");
    EXPECT_EQ(d.sounds(), std::vector<std::string>{"DoorOpen"});
    EXPECT_EQ(d.t.world.audio().recorder()->played().back().position, math::Vec3(1, 0, 2));

    // The clock starts over here: 0.4 s into this run is roughly 0.63 s after the open clip began,
    // so that clip has ended and the call is accepted. The run stops 0.1 s later, while the close
    // clip is still playing.
    play(d.t, {{{"t", 0.4}, {"call", "#pintu/Pintu.Interact"}}}, 0.5f);
    EXPECT_FALSE(d.pintu().m_isOpen);
    EXPECT_EQ(d.clipPlaying(), "close");
    EXPECT_EQ(d.sounds(), (std::vector<std::string>{"DoorOpen", "DoorClose"})) << "the unlock sound never plays";
}

TEST(DoorPintu, MissingAnimationIsLoggedAndUnsetSoundsPlayNothing) {
    Door d;
    // Without an animation the door logs an error and stays closed, whereas a missing sound below
    // does not keep it from opening.
    d.load({{"m_doorAnimation", nullptr}});
    d.t.world.sendMessage(d.t.object("pintu"), "Interact");
    EXPECT_TRUE(logged(log::Level::Error, "Pintu on 'Pintu': m_doorAnimation is not set"));
    EXPECT_FALSE(d.pintu().m_isOpen);

    Door quiet;
    quiet.load({{"openSound", nullptr}});
    quiet.t.world.sendMessage(quiet.t.object("pintu"), "Interact");
    EXPECT_TRUE(quiet.pintu().m_isOpen);
    EXPECT_EQ(quiet.t.world.audio().recorder()->playedCount(), 0u);
}

// A passage with both looks, "shown" while the stored outfit is `cinta`.
struct Passage {
    // Runs no frame, unlike the door's load(), so the caller decides when the component first
    // updates. Values must be in the store before that frame to be seen by it.
    void load(json fields = json::object()) {
        json component = {{"type", "SetActivePintu"}, {"muncul", "#muncul"}, {"hilang", "#hilang"}};
        component.update(fields);
        t.load(
            {{"objects", {{{"id", "passage"}, {"components", {component}}}, {{"id", "muncul"}}, {{"id", "hilang"}}}}});
    }
    bool muncul() { return t.object("muncul").activeSelf(); }
    bool hilang() { return t.object("hilang").activeSelf(); }

    TestWorld t;
};

TEST(DoorPintu, SetActivePintuShowsTheLookOfTheStoredOutfit) {
    struct Case {
        const char* what;
        std::function<void(PreferenceStore&)> store;
        bool muncul;
    };
    // With no fields overridden, the component compares the key Outfit with 1. The extreme
    // integers must simply count as different, and a value stored as a float or string must not be
    // converted to a matching 1.
    const std::vector<Case> cases{
        {"absent reads 0", [](PreferenceStore&) {}, false},
        {"outfit 1", [](PreferenceStore& p) { p.setInt("Outfit", 1); }, true},
        {"outfit 2", [](PreferenceStore& p) { p.setInt("Outfit", 2); }, false},
        {"lowest int", [](PreferenceStore& p) { p.setInt("Outfit", std::numeric_limits<std::int32_t>::min()); }, false},
        {"highest int", [](PreferenceStore& p) { p.setInt("Outfit", std::numeric_limits<std::int32_t>::max()); },
         false},
        {"a float 1 is another kind and reads 0", [](PreferenceStore& p) { p.setFloat("Outfit", 1.0f); }, false},
        {"a string reads 0", [](PreferenceStore& p) { p.setString("Outfit", "1"); }, false},
    };
    for (const Case& c : cases) {
        Passage p;
        c.store(p.t.world.prefs());
        p.load();
        p.t.frames(1);
        EXPECT_EQ(p.muncul(), c.muncul) << c.what;
        EXPECT_EQ(p.hilang(), !c.muncul) << c.what;
    }
}

TEST(DoorPintu, SetActivePintuFollowsTheKeyEveryFrameAndSkipsUnsetLooks) {
    Passage p;
    p.t.world.prefs().setInt("Outfit", 1);
    p.load();
    p.t.frames(1);
    EXPECT_TRUE(p.muncul());
    p.t.world.prefs().setInt("Outfit", 2);
    p.t.frames(1);
    EXPECT_FALSE(p.muncul()) << "swapped on the next frame";
    EXPECT_TRUE(p.hilang());

    Passage other;
    other.t.world.prefs().setInt("Baju", 4);
    // Redirects the component to another key and value: Baju holds 4 and cinta is 4, so the
    // passage counts as shown. A wired hilang would be hidden now, so its staying active proves
    // that the null reference was skipped.
    other.load({{"prefs", "Baju"}, {"cinta", 4}, {"hilang", nullptr}});
    other.t.frames(1);
    EXPECT_TRUE(other.muncul());
    EXPECT_TRUE(other.hilang()) << "an unset look is left alone";
}

} // namespace
} // namespace hari::test
