/*
 * Walks the player through four bundled scenes with scripted input and checks which footstep clip
 * the recording audio backend heard on each floor.
 */
#include "engine/audio/NullAudioBackend.h"
#include "support/SceneFolderWorld.h"

#include <map>

namespace hari::test {
namespace {

std::map<std::string, int> footstepsHeard(World& world) {
    std::map<std::string, int> heard;
    for (const PlayedSound& s : world.audio().recorder()->played())
        if (s.clip.starts_with("Footstep"))
            ++heard[s.clip];
    return heard;
}

TEST(Footsteps, WalkingPlaysTheStepOfTheFloorsMaterialAndStandingPlaysNone) {
    struct Case {
        const char* scene;
        const char* step;
    };
    const nlohmann::json walk = {{{"t", 0.2}, {"axis", "Vertical"}, {"value", 1}},
                                 {{"t", 2.2}, {"axis", "Vertical"}, {"value", 0}}};
    for (const Case& c : {Case{"Night", "FootstepWood"}, Case{"SchoolNight", "FootstepTile"},
                          Case{"School", "FootstepGrass"}, Case{"City", "FootstepAsphalt"}}) {
        SceneFolderWorld w(bundledScenes(), c.scene);
        w.run(1.0f);
        EXPECT_TRUE(footstepsHeard(w.world).empty()) << c.scene << ": standing makes no steps";
        w.play(walk, 3.0f);
        const std::map<std::string, int> heard = footstepsHeard(w.world);
        // Recorded sounds accumulate, so the empty check before the walk ensures that these steps
        // all come from it. One distinct clip is required before begin() is dereferenced, and a
        // failure here also ends the remaining scenes.
        ASSERT_EQ(heard.size(), 1u) << c.scene;
        EXPECT_EQ(heard.begin()->first, c.step) << c.scene;
        EXPECT_GE(heard.begin()->second, 2) << c.scene;
    }
}

} // namespace
} // namespace hari::test
