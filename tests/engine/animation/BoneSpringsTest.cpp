/*
 * Loads a small strand of bones from JSON, lets the world run and compares the points BoneSprings
 * reports with positions worked out by hand. points(0) gives the first chain from its root to its
 * tip, so the strand has three points: the two bones and the tip half a unit beyond. Tests vary
 * that scene by its stiffness, a collider or the name of the bone. The last one uses a bundled
 * scene instead, to check that bones are found in a loaded model.
 */
#include "engine/animation/BoneSprings.h"
#include "support/SceneFolderWorld.h"
#include "support/TestWorld.h"

#include <glm/geometric.hpp>

namespace hari::test {
namespace {

using nlohmann::json;

// A strand of two half-unit bones standing out sideways from a body at two units up; the
// body may carry a collider below the strand's root.
json strandScene(json springs, json collider = nullptr) {
    json fields = {
        {"type", "BoneSprings"}, {"bones", {"Strand"}}, {"stiffness", 0}, {"damping", 0.2}, {"tip", {0.5, 0, 0}}};
    // Replaces whole fields, so a test can set the stiffness and keep the damping, or name another
    // bone in place of Strand.
    fields.update(springs);
    json objects = {{{"id", "body"}, {"components", {fields}}},
                    {{"id", "strand"}, {"name", "Strand"}, {"parent", "body"}, {"position", {0, 2, 0}}},
                    {{"id", "strandEnd"}, {"name", "Strand End"}, {"parent", "strand"}, {"position", {0.5, 0, 0}}}};
    if (!collider.is_null())
        objects.push_back(
            {{"id", "guard"}, {"parent", "body"}, {"position", {0.05, 1.45, 0}}, {"components", {collider}}});
    return {{"objects", objects}};
}

const BoneSprings& springsOf(TestWorld& t) { return *t.object("body").getComponent<BoneSprings>(); }

TEST(BoneSprings, AStrandFallsToHangUnderItsRootAndFollowsItWhenItMoves) {
    TestWorld t;
    t.load(strandScene(json::object()));
    // The root stays at y = 2 and two bones of 0.5 hang below it, so the settled tip is at y = 1
    // and the second bone's object at 1.5.
    t.run(3.0f);
    std::vector<math::Vec3> points = springsOf(t).points(0);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[2].x, 0.0f, 0.03f) << "hangs straight down";
    EXPECT_NEAR(points[2].y, 1.0f, 0.03f);
    EXPECT_NEAR(glm::distance(points[1], points[0]), 0.5f, 1e-4f) << "bones keep their lengths";
    const math::Vec3 end = t.object("strandEnd").position();
    EXPECT_NEAR(end.y, 1.5f, 0.03f) << "the bones are turned along the strand";
    EXPECT_NEAR(end.x, 0.0f, 0.03f);

    t.object("body").setPosition({5, 0, 0});
    t.run(3.0f);
    points = springsOf(t).points(0);
    EXPECT_NEAR(points[2].x, 5.0f, 0.03f) << "and under the root's new place";
    EXPECT_NEAR(points[2].y, 1.0f, 0.03f);
}

TEST(BoneSprings, StiffnessHoldsThePoseAgainstGravityAndTakesUpTheAnimationsTurns) {
    TestWorld t;
    t.load(strandScene({{"stiffness", 1}}));
    t.run(1.0f);
    std::vector<math::Vec3> points = springsOf(t).points(0);
    EXPECT_NEAR(points[2].x, 1.0f, 1e-3f);
    EXPECT_NEAR(points[2].y, 2.0f, 1e-3f);

    // As a clip would, each frame turns the strand's first bone to stand straight up.
    const math::Quat upright = glm::angleAxis(glm::radians(90.0f), math::Vec3(0, 0, 1));
    for (int frame = 0; frame < 60; ++frame) {
        // Set again before each frame, because the springs turn the bones themselves.
        t.object("strand").localRotation = upright;
        t.frames(1);
    }
    points = springsOf(t).points(0);
    // A quarter turn about z takes +x to +y, so the full unit of strand now stands above the root:
    // 2 + 1 = 3.
    EXPECT_NEAR(points[2].x, 0.0f, 1e-3f);
    EXPECT_NEAR(points[2].y, 3.0f, 1e-3f);
}

TEST(BoneSprings, ColliderShapesPushTheHangingStrandOut) {
    struct Case {
        std::string what;
        json collider;
        math::Vec3 centre;
        float reach;
        // Half the capsule's length as a vector, so a length of 0.6 gives 0.3; zero stands for a
        // sphere.
        math::Vec3 axis;
    };
    const std::vector<Case> cases{
        {"a sphere", {{"type", "BoneCollider"}, {"radius", 0.2}}, {0.05f, 1.45f, 0}, 0.2f, math::Vec3(0.0f)},
        {"a capsule",
         {{"type", "BoneCollider"}, {"radius", 0.15}, {"length", 0.6}},
         {0.05f, 1.45f, 0},
         0.15f,
         {0, 0.3f, 0}},
    };
    for (const Case& c : cases) {
        TestWorld t;
        t.load(strandScene({{"radius", 0.02}}, c.collider));
        t.run(3.0f);
        const std::vector<math::Vec3> points = springsOf(t).points(0);
        ASSERT_EQ(points.size(), 3u) << c.what;
        // Starts at 1, as point 0 is the root and moves with the body.
        for (std::size_t k = 1; k < points.size(); ++k) {
            // Finds the nearest place on the capsule's core, as a fraction of the half axis: 0.15
            // above the centre gives 0.15 * 0.3 / 0.09 = 0.5. The clamp makes the ends round, and
            // the test for zero length avoids dividing by zero for the sphere.
            const float along =
                glm::length(c.axis) > 0.0f
                    ? std::clamp(glm::dot(points[k] - c.centre, c.axis) / glm::dot(c.axis, c.axis), -1.0f, 1.0f)
                    : 0.0f;
            EXPECT_GE(glm::distance(points[k], c.centre + c.axis * along), c.reach) << c.what << ", point " << k;
        }
        EXPECT_GT(points[2].x, 0.1f) << c.what << ": it drapes on the side it fell from, not through";
    }
}

TEST(BoneSprings, ABoneThatIsNotThereIsLoggedWithItsName) {
    TestWorld t;
    t.load(strandScene({{"bones", {"Ponytail"}}}));
    t.frames(1);
    EXPECT_TRUE(logged(log::Level::Error, "no bone 'Ponytail'"));
    EXPECT_TRUE(springsOf(t).points(0).empty());
}

TEST(BoneSprings, TheDreamGhostsHairAndTailFindTheirBonesInTheModel) {
    // The model's nodes become objects when it loads, before the springs look for them.
    SceneFolderWorld w(bundledScenes(), "Event");
    w.run(0.5f);
    const BoneSprings& springs = *w.object("dreamGhost").getComponent<BoneSprings>();
    for (std::size_t chain : {0u, 1u})
        EXPECT_EQ(springs.points(chain).size(), 2u) << "chain " << chain << ": the bone and its tip";
    EXPECT_FALSE(logged(log::Level::Error, "BoneSprings"));
}

} // namespace
} // namespace hari::test
