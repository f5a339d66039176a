#include "support/TestWorld.h"

namespace hari::test {
namespace {

TEST(GameController, KeepsItsRootAcrossSceneLoadsUnlessToldNot) {
    for (bool keep : {true, false}) {
        TestWorld t;
        ASSERT_TRUE(t.world.scenes().setFolder(HARI_FIXTURES_DIR "/teleport"));
        t.load({{"objects",
                 {{{"id", "rig"}},
                  {{"id", "controller"},
                   {"parent", "rig"},
                   {"components", {{{"type", "GameController"}, {"dontDestroyOnLoad", keep}}}}}}}});
        ASSERT_TRUE(t.world.scenes().loadScene("City"));
        t.frames(1);
        EXPECT_EQ(t.world.findById("rig") != nullptr, keep) << "dontDestroyOnLoad " << keep;
        EXPECT_EQ(t.world.findById("controller") != nullptr, keep) << "dontDestroyOnLoad " << keep;
    }
}

} // namespace
} // namespace hari::test
