#include "support/SceneFolderWorld.h"

#include "engine/audio/NullAudioBackend.h"
#include "game/combat/Status.h"
#include "game/flow/GameController.h"
#include "game/wardrobe/Gacha.h"
#include "game/world/GhostMode.h"

#include "engine/audio/AudioSource.h"

#include <functional>
#include <map>
#include <string>

namespace hari::test {
namespace {

bool effectMomentPlayed(World& world, const std::string& clip) {
    const NullAudioBackend* recorder = world.audio().recorder();
    if (!recorder)
        return false;
    for (const PlayedSound& s : recorder->played())
        if (s.clip == clip)
            return true;
    return false;
}

struct EffectMoment {
    const char* clip;
    const char* scene;
    std::function<void(SceneFolderWorld&)> cause; // empty: the scene plays it on its own
    float seconds;
};

// Each effect in the moment of the bundled scene that owns it, caused the way play causes it.
TEST(EffectMoments, EachEffectPlaysInTheMomentThatOwnsIt) {
    const EffectMoment moments[] = {
        {"AlarmClock", "Morning", {}, 0.5f},
        {"BurntToast", "Morning", {}, 5.5f},
        {"PhoneBuzz", "Night", [](SceneFolderWorld& w) { w.object("phoneGlow").setActive(true); }, 0.2f},
        {"GhostAppear", "Night", [](SceneFolderWorld& w) { w.object("hariGhostForm").setActive(true); }, 0.2f},
        {"GameOver", "School", [](SceneFolderWorld& w) { w.object("player").getComponent<combat::Status>()->Death(); },
         5.0f},
        {"LevelUp", "Night",
         [](SceneFolderWorld& w) {
             for (const auto& o : w.world.objects())
                 if (auto* controller = o->getComponent<flow::GameController>())
                     controller->GainExperience(100000);
         },
         0.5f},
        {"CrossingBell", "City", {}, 0.5f},
        {"Whoosh", "City", {}, 4.0f},
        {"DoorSlide", "City",
         [](SceneFolderWorld& w) {
             w.object("player").setPosition({5, 0, 8});
         },
         0.5f},
        {"DoorSwing", "City",
         [](SceneFolderWorld& w) {
             w.object("player").setPosition({-4.75f, 0, 17.6f});
         },
         0.5f},
        {"GhostVanish", "School",
         [](SceneFolderWorld& w) { w.object("schoolGhost").getComponent<combat::Status>()->OnDamage(100000); }, 1.0f},
        {"RewardFanfare", "Wardrobe",
         [](SceneFolderWorld& w) { w.object("gacha").getComponent<wardrobe::Gacha>()->CompleteMethod(true); }, 0.5f},
    };
    for (const EffectMoment& m : moments) {
        SceneFolderWorld w(bundledScenes(), m.scene);
        w.run(0.2f);
        if (m.cause)
            m.cause(w);
        w.run(m.seconds);
        EXPECT_TRUE(effectMomentPlayed(w.world, m.clip)) << m.clip << " in " << m.scene;
    }
}

// The bell warns of a barrier that is down or moving; an arm standing open lets the street be.
TEST(EffectMoments, TheCrossingBellRingsOnlyWhileTheBarrierIsDownOrMoving) {
    SceneFolderWorld w(bundledScenes(), "City");
    const AudioSource& bell = *w.object("crossingLight").getComponent<AudioSource>();
    struct Moment {
        float at;
        bool ringing;
        const char* arm;
    };
    float now = 0.0f;
    for (const Moment& m :
         {Moment{0.5f, true, "rising"}, Moment{5.5f, false, "standing open"}, Moment{6.5f, true, "coming down"},
          Moment{11.5f, true, "down"}, Moment{17.5f, false, "open again"}}) {
        w.run(m.at - now);
        now = m.at;
        EXPECT_EQ(bell.isPlaying(), m.ringing) << "at " << m.at << " s, the arm " << m.arm;
    }
}

// Sounds whose object goes before they end: each is heard to its end, and the ones that mark a
// change of form are heard at the change and not as the scene starts.
TEST(EffectMoments, ShortLivedAndLeavingMomentsAreHeardWhole) {
    // When each voice of `clip` was first and last heard playing, by the game time it started.
    const auto heardSpans = [](SceneFolderWorld& w, const std::string& clip, float seconds) {
        std::map<double, double> spans;
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            w.frames(1);
            for (const PlayedSound& s : w.world.audio().playing())
                if (s.clip == clip)
                    spans[s.time] = w.world.time.time;
        }
        return spans;
    };
    {
        SceneFolderWorld w(bundledScenes(), "City");
        const auto whooshes = heardSpans(w, "Whoosh", 4.0f);
        ASSERT_FALSE(whooshes.empty()) << "the street ghost swipes within four seconds";
        const auto& [start, last] = *whooshes.begin();
        EXPECT_GT(last - start, 0.35) << "a claw lives 0.2 s; its 0.4 s whoosh plays on after it";
    }
    {
        SceneFolderWorld w(bundledScenes(), "City");
        w.run(0.2f);
        w.object("ghost").getComponent<combat::Status>()->OnDamage(100000);
        const auto vanish = heardSpans(w, "GhostVanish", 1.5f);
        ASSERT_EQ(vanish.size(), 1u) << "the beaten street ghost fades with a sound";
        EXPECT_GT(vanish.begin()->second - vanish.begin()->first, 0.9);
    }
    // Taking and leaving ghost form: the Night's on-screen switch and the School's G key.
    struct FormSwitch {
        const char* scene;
        std::function<void(SceneFolderWorld&)> toggle;
    };
    const FormSwitch switches[] = {
        {"Night", [](SceneFolderWorld& w) { w.object("player").getComponent<world::GhostMode>()->Ghost(); }},
        {"School",
         [](SceneFolderWorld& w) {
             w.play(nlohmann::json::array(
                        {{{"t", 0.0}, {"press", "g"}, {"key", true}}, {{"t", 0.05}, {"release", "g"}, {"key", true}}}),
                    0.1f);
         }},
    };
    for (const FormSwitch& f : switches) {
        SCOPED_TRACE(f.scene);
        SceneFolderWorld w(bundledScenes(), f.scene);
        w.world.prefs().setInt("Ghost", 1);
        w.run(0.5f);
        EXPECT_FALSE(effectMomentPlayed(w.world, "GhostVanish")) << "starting in human form is silent";
        f.toggle(w);
        w.run(0.2f);
        EXPECT_TRUE(effectMomentPlayed(w.world, "GhostAppear"));
        EXPECT_FALSE(effectMomentPlayed(w.world, "GhostVanish"));
        f.toggle(w);
        w.run(0.2f);
        EXPECT_TRUE(effectMomentPlayed(w.world, "GhostVanish")) << "leaving ghost form is heard";
    }
}

} // namespace
} // namespace hari::test
