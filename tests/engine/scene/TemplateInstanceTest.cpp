#include "support/TestWorld.h"

#include "kits/controller/MessageLine.h"

namespace hari::test {
namespace {

TEST(TemplateInstance, PlacesACopyOfItsTemplateWhereItStandsWithAddressableIds) {
    TestWorld t;
    ASSERT_TRUE(t.world.scenes().setFolder(HARI_FIXTURES_DIR "/progression"));
    t.load({{"objects", {{{"id", "hud"}, {"position", {1, 2, 3}}, {"components", {{{"type", "TemplateInstance"}, {"source", "@Hud"}}}}}}}});
    GameObject& root = t.object("hud.Hud");
    EXPECT_EQ(root.parent(), nullptr) << "a root of its own, which can outlive the scene";
    EXPECT_EQ(root.name, "Controller");
    EXPECT_LT(glm::length(root.position() - math::Vec3{1, 2, 3}), 1e-5f);
    EXPECT_EQ(t.object("hud.level").parent(), &t.object("hud.ui"));
    EXPECT_NE(t.object("hud.line").getComponent<kits::MessageLine>(), nullptr);
}

TEST(TemplateInstance, WithoutATemplateItOnlyLogs) {
    TestWorld t;
    t.load({{"objects", {{{"id", "empty"}, {"components", {{{"type", "TemplateInstance"}}}}}}}});
    EXPECT_TRUE(logged(log::Level::Error, "TemplateInstance on 'empty': source is not set"));
    EXPECT_EQ(t.world.objects().size(), 1u);
}

} // namespace
} // namespace hari::test
