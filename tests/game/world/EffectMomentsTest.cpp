#include "support/SceneFolderWorld.h"

#include "engine/audio/NullAudioBackend.h"
#include "game/combat/Status.h"
#include "game/flow/GameController.h"
#include "game/wardrobe/Gacha.h"

#include <functional>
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

} // namespace
} // namespace hari::test
