/*
 * Checks the step that turns a loaded scene into the plain lists a renderer draws from, along with
 * the helpers for blend shapes, trails and primitive meshes. Most tests load a small scene, call
 * build() with a picture size and read the resulting items, lights, sky or trails. The order of
 * items and lights is part of what is checked, so results are found by position and not by name.
 * The helper tests need no world and call their functions directly.
 */
#include "engine/render/ViewBuilder.h"
#include "engine/render/BlendShapes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "support/TestWorld.h"

#include <cmath>

namespace hari::test {
namespace {

using nlohmann::json;

// Declares the assets that the scenes name. Glass has an alpha of 0.35 and so counts as
// see-through, while Wood and Lamp have an alpha of 1. DuskSky has no ground colour, which the
// ambient test makes use of.
class ViewFixture : public ::testing::Test {
protected:
    ViewFixture() {
        t.world.assets.add(AssetKind::Material, "Wood", {{"color", {0.5, 0.4, 0.2, 1}}});
        t.world.assets.add(AssetKind::Material, "Glass", {{"color", {0.7, 0.8, 0.9, 0.35}}});
        t.world.assets.add(AssetKind::Material, "Lamp", {{"color", {1, 1, 1, 1}}, {"emission", {1, 0.9, 0.6, 1}}});
        t.world.assets.add(AssetKind::Sky, "DuskSky",
                           {{"top", {0.25, 0.2, 0.45, 1}}, {"horizon", {0.95, 0.55, 0.35, 1}}});
    }

    // The eye stands at (0, 1, -5) without a rotation and so looks along +Z. Distances in the
    // tests are measured from there: a point at z = 5 is 10 away.
    static json camera(double fov = 60, double far = 100) {
        return {{"id", "eye"},
                {"position", {0, 1, -5}},
                {"components", {{{"type", "Camera"}, {"main", true}, {"fieldOfView", fov}, {"farClip", far}}}}};
    }

    /// Where a world point lands in clip space divided by w: x, y in -1..1 and z in -1..1
    /// when it is inside the view.
    static glm::vec3 project(const RenderView& v, const math::Vec3& p) {
        const glm::vec4 clip = v.projection * v.view * glm::vec4(p, 1.0f);
        return glm::vec3(clip) / clip.w;
    }

    TestWorld t;
    // Built from t.world, so it must stay declared after t: members are constructed in the order
    // of their declaration.
    ViewBuilder views{t.world};
};

// Opaque meshes keep their scene order, table, lamp and plain, though both glasses come before
// them in the scene. The glasses follow with the one at z = 20 first, as blending needs what lies
// behind to be drawn already. The inactive object and the camera add no item, which leaves 5.
TEST_F(ViewFixture, MeshesTakeTheirMaterialsAndSeeThroughOnesComeLastFarthestFirst) {
    t.load({{"objects",
             {camera(),
              {{"id", "nearGlass"},
               {"position", {0, 1, 0}},
               {"components", {{{"type", "MeshRenderer"}, {"material", "Glass"}}}}},
              {{"id", "farGlass"},
               {"position", {0, 1, 20}},
               {"components", {{{"type", "MeshRenderer"}, {"material", "Glass"}}}}},
              {{"id", "table"},
               {"position", {2, 0, 3}},
               {"scale", {2, 1, 1}},
               {"components", {{{"type", "MeshRenderer"}, {"shape", "Cylinder"}, {"material", "Wood"}}}}},
              {{"id", "lamp"}, {"components", {{{"type", "MeshRenderer"}, {"shape", "Sphere"}, {"material", "Lamp"}}}}},
              {{"id", "plain"}, {"components", {{{"type", "MeshRenderer"}}}}},
              {{"id", "hidden"}, {"active", false}, {"components", {{{"type", "MeshRenderer"}}}}}}}});
    const RenderView& v = views.build(1280, 720);
    ASSERT_EQ(v.items.size(), 5u);
    EXPECT_EQ(v.items[0].shape, PrimitiveShape::Cylinder);
    EXPECT_EQ(v.items[0].color, math::Color(0.5f, 0.4f, 0.2f, 1.0f));
    // Local x of 0.5 is scaled by 2 to 1, then moved by the position (2, 0, 3) to x = 3. Moving
    // before scaling would give 5.
    EXPECT_EQ(glm::vec3(v.items[0].model * glm::vec4(0.5f, 0, 0, 1)), glm::vec3(3, 0, 3)) << "scaled, then placed";
    EXPECT_EQ(v.items[1].emission, math::Vec3(1.0f, 0.9f, 0.6f));
    EXPECT_EQ(v.items[2].color, math::Color(0.8f, 0.8f, 0.8f, 1.0f)) << "no material draws the default grey";
    // In glm, model[3] is the fourth column, which holds the position, so z tells the two glasses
    // apart.
    EXPECT_FLOAT_EQ(v.items[3].model[3].z, 20.0f) << "the farther see-through mesh draws first";
    EXPECT_FLOAT_EQ(v.items[4].model[3].z, 0.0f);
}

TEST_F(ViewFixture, AMeshsOpacityScalesItsMaterialsAndAFadedOneDrawsSeeThrough) {
    const auto mesh = [](const char* id, const char* material, double opacity, double z, bool shadows = true) {
        return json{
            {"id", id},
            {"position", {0, 1, z}},
            {"components",
             {{{"type", "MeshRenderer"}, {"material", material}, {"opacity", opacity}, {"castShadows", shadows}}}}};
    };
    // Wood at opacity 0.5 becomes see-through and leaves the opaque group, so the order is
    // ceiling, over, glass, wood. The glass stands 13 in front of the eye and the wood 9.
    t.load({{"objects",
             {camera(), mesh("fadedWood", "Wood", 0.5, 4), mesh("fadedGlass", "Glass", 0.5, 8),
              mesh("ceiling", "Wood", 1, 2, false), mesh("over", "Wood", 3, 6)}}});
    const RenderView& v = views.build(1280, 720);
    ASSERT_EQ(v.items.size(), 4u);
    EXPECT_EQ(v.items[0].color.w, 1.0f);
    EXPECT_FALSE(v.items[0].castsShadows) << "the ceiling, which lets the sun in";
    EXPECT_EQ(v.items[1].color.w, 1.0f) << "an opacity above 1 is taken as 1";
    EXPECT_TRUE(v.items[1].castsShadows);
    // The material's alpha of 0.35 times the mesh's opacity of 0.5.
    EXPECT_FLOAT_EQ(v.items[2].color.w, 0.175f) << "the glass, farther, draws first";
    EXPECT_FLOAT_EQ(v.items[3].color.w, 0.5f);
    EXPECT_FLOAT_EQ(v.items[3].model[3].z, 4.0f);
}

TEST_F(ViewFixture, CameraFieldOfViewAndFarClipShapeTheProjection) {
    t.load({{"objects", {camera(60, 100)}}});
    const RenderView& v = views.build(1280, 720);
    ASSERT_TRUE(v.hasCamera);
    EXPECT_EQ(v.cameraPosition, math::Vec3(0, 1, -5));
    // The far clip is measured from the eye at z = -5, so 100 ends at z = 95: the point at 94 is
    // just inside and the one at 96 just outside.
    EXPECT_LT(project(v, {0, 1, 94}).z, 1.0f) << "inside the far clip";
    EXPECT_GT(project(v, {0, 1, 96}).z, 1.0f) << "beyond the far clip";
    EXPECT_GT(project(v, {1, 1, 0}).x, 0.0f) << "+X is to the right of a camera facing +Z";
    // At 60 degrees the top edge of the view is 30 degrees up.
    const float up = std::tan(glm::radians(30.0f)) * 10.0f;
    // The point is 10 in front of the eye and about 5.77 above it, so it should land on the top
    // edge, y = 1. The angle is thus the vertical one and does not depend on the 1280 by 720
    // picture.
    EXPECT_NEAR(project(v, {0, 1 + up, 5}).y, 1.0f, 1e-4f);

    t.load({{"objects", {camera(90, 100)}}});
    // Half of 90 degrees has a tangent of 1, so at a distance of 10 the edge is 10 above the eye.
    EXPECT_NEAR(project(views.build(1280, 720), {0, 1 + 10, 5}).y, 1.0f, 1e-4f);
}

TEST_F(ViewFixture, NoMainCameraDrawsOnlyTheBackground) {
    t.load({{"objects", {{{"id", "box"}, {"components", {{{"type", "MeshRenderer"}}}}}}}});
    EXPECT_FALSE(views.build(640, 480).hasCamera);
}

TEST_F(ViewFixture, LightsFogAmbientAndSkyComeFromTheScene) {
    // The sun names no kind and so shows that a light is directional by default.
    t.load({{"render",
             {{"fog", {{"enabled", true}, {"mode", "Exponential"}, {"density", 0.03}, {"color", {0.2, 0.2, 0.3, 1}}}},
              {"ambient", {0.3, 0.3, 0.4, 1}},
              {"sky", "DuskSky"}}},
            {"objects",
             {camera(),
              {{"id", "sun"},
               {"rotation", {90, 0, 0}},
               {"components", {{{"type", "Light"}, {"color", {1, 0.5, 0.5, 1}}, {"intensity", 2}}}}},
              {{"id", "bulb"},
               {"position", {1, 2, 3}},
               {"components", {{{"type", "Light"}, {"kind", "Spot"}, {"range", 4}, {"shadows", true}}}}}}}});
    const RenderView& v = views.build(1280, 720);
    ASSERT_EQ(v.lights.size(), 2u);
    EXPECT_EQ(v.lights[0].kind, LightKind::Directional);
    // Colour and intensity are passed on separately; the intensity of 2 is not multiplied into the
    // colour.
    EXPECT_EQ(v.lights[0].color, math::Vec3(1, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(v.lights[0].intensity, 2.0f);
    // Light shines along the object's +Z, which a turn of 90 degrees about X points straight down.
    EXPECT_NEAR(v.lights[0].direction.y, -1.0f, 1e-5f) << "pitched 90 degrees down";
    EXPECT_EQ(v.lights[1].position, math::Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(v.lights[1].range, 4.0f);
    EXPECT_TRUE(v.lights[1].shadows) << "the spot light asks for a shadow map";
    EXPECT_FALSE(v.lights[0].shadows) << "unset, as the main light's shadows need no asking";
    EXPECT_EQ(v.fog.mode, FogMode::Exponential);
    EXPECT_FLOAT_EQ(v.fog.density, 0.03f);
    EXPECT_EQ(v.ambient, math::Vec3(0.3f, 0.3f, 0.4f));
    EXPECT_EQ(v.skyTop, math::Vec3(0.25f, 0.2f, 0.45f));
    EXPECT_EQ(v.skyHorizon, math::Vec3(0.95f, 0.55f, 0.35f));

    // Clearing the name takes the sky away without a reload, so the next build must look the
    // setting up again.
    t.world.render.sky.name.clear();
    EXPECT_EQ(views.build(1280, 720).skyTop, math::Vec3(0.2f, 0.2f, 0.3f)) << "without a sky the fog colour fills it";
}

TEST_F(ViewFixture, TheBrightestDirectionalLightLeadsAndCastsTheShadows) {
    auto light = [](const char* id, const char* kind, double intensity) {
        return json{{"id", id}, {"components", {{{"type", "Light"}, {"kind", kind}, {"intensity", intensity}}}}};
    };
    // The scene order is bulb, fill, sun, lamp. The sun wins over the fill by 1.2 to 0.3 and moves
    // to the front, and the rest close up behind it as bulb, fill, lamp. The bulb's 5 does not
    // count, as only directional lights compete.
    t.load({{"objects",
             {camera(), light("bulb", "Point", 5), light("fill", "Directional", 0.3), light("sun", "Directional", 1.2),
              light("lamp", "Spot", 2)}}});
    const RenderView& v = views.build(1280, 720);
    ASSERT_TRUE(v.mainLight);
    ASSERT_EQ(v.lights.size(), 4u);
    EXPECT_FLOAT_EQ(v.lights[0].intensity, 1.2f) << "the sun, though the bulb is brighter";
    EXPECT_EQ(v.lights[1].kind, LightKind::Point) << "the others keep their scene order";
    EXPECT_FLOAT_EQ(v.lights[2].intensity, 0.3f);
    EXPECT_EQ(v.lights[3].kind, LightKind::Spot);

    t.load({{"objects", {camera(), light("bulb", "Point", 5)}}});
    EXPECT_FALSE(views.build(1280, 720).mainLight) << "a point light casts no shadow of the main light";
}

TEST_F(ViewFixture, MaterialsNameTheirColourMapInTheTexturesFolderWithTiling) {
    // Tiling may be a pair, one number per axis, or a single number used for both. The third
    // material's path climbs out of the textures folder.
    t.world.assets.add(AssetKind::Material, "Brick", {{"texture", "brick.png"}, {"tiling", {0.5, 2}}});
    t.world.assets.add(AssetKind::Material, "Grass", {{"texture", "grass.png"}, {"tiling", 0.25}});
    t.world.assets.add(AssetKind::Material, "Escape", {{"texture", "../secret.png"}});
    auto mesh = [](const char* id, const char* material) {
        return json{{"id", id}, {"components", {{{"type", "MeshRenderer"}, {"material", material}}}}};
    };
    t.load({{"objects",
             {camera(), mesh("wall", "Brick"), mesh("lawn", "Grass"), mesh("odd", "Escape"), mesh("box", "Wood")}}});
    const RenderView& v = views.build(1280, 720);
    // A mesh whose colour map is refused is still drawn, only without the map, so four items
    // remain.
    ASSERT_EQ(v.items.size(), 4u);
    EXPECT_EQ(v.items[0].texture, (t.world.assets.folder() / "textures" / "brick.png").string());
    EXPECT_EQ(v.items[0].tiling, math::Vec2(0.5f, 2.0f));
    EXPECT_EQ(v.items[1].tiling, math::Vec2(0.25f));
    EXPECT_TRUE(v.items[2].texture.empty()) << "a colour map outside the textures folder is refused";
    EXPECT_TRUE(logged(log::Level::Error, "material 'Escape': \"texture\" must name a file in assets/textures"));
    EXPECT_TRUE(v.items[3].texture.empty());
    EXPECT_EQ(v.items[3].tiling, math::Vec2(1.0f));
}

TEST_F(ViewFixture, AmbientLightComesFromTheSkyAboveAndTheTintedGroundBelow) {
    t.world.assets.add(AssetKind::Sky, "Meadow", {{"top", {0, 0, 1, 1}}, {"ground", {0.5, 1, 0.25, 1}}});
    t.load({{"render", {{"ambient", {0.4, 0.4, 0.8, 1}}, {"sky", "Meadow"}}}, {"objects", {camera()}}});
    const RenderView& v = views.build(1280, 720);
    EXPECT_EQ(v.ambient, math::Vec3(0.4f, 0.4f, 0.8f));
    // The ground light is the ambient colour times the sky's ground colour, channel by channel:
    // 0.4 x 0.5, 0.4 x 1 and 0.8 x 0.25.
    EXPECT_EQ(v.ambientGround, math::Vec3(0.2f, 0.4f, 0.2f));
    t.world.render.sky.name = "DuskSky";
    EXPECT_LT(views.build(1280, 720).ambientGround.x, 0.4f) << "without a ground colour, less light comes from below";
}

TEST_F(ViewFixture, BlendShapeWeightsSquashTheirOwnMesh) {
    t.load({{"objects",
             {camera(),
              {{"id", "eyes"},
               {"components",
                {{{"type", "MeshRenderer"}, {"shape", "Sphere"}},
                 {{"type", "BlendShapes"}, {"weights", {0, 0, 0, 0, 0, 0, 0, 0}}}}}},
              {{"id", "other"}, {"components", {{{"type", "MeshRenderer"}}}}}}}});
    // Eight weights of 0 must leave the mesh at its full size, the starting point for the change
    // below.
    EXPECT_EQ(views.build(1280, 720).items[0].shapeScale, math::Vec3(1.0f));
    t.object("eyes").getComponent<BlendShapes>()->setWeight(7, 100.0f);
    const RenderView& v = views.build(1280, 720);
    EXPECT_FLOAT_EQ(v.items[0].shapeScale.y, 0.05f) << "shape 7 closes the eyes";
    // The second mesh has no BlendShapes component and must keep its size.
    EXPECT_EQ(v.items[1].shapeScale, math::Vec3(1.0f));
}

TEST(BlendShapeScale, ShapesFlattenTheirAxisAndAddUp) {
    struct Case {
        std::vector<float> weights;
        math::Vec3 scale;
    };
    // A weight of 100 takes 0.95 off its axis, so 50 gives 1 - 0.475 = 0.525. The cases fit an
    // axis of index modulo 3: shapes 2 and 5 both act on z, where 20 + 20 leaves 1 - 0.38 = 0.62.
    // Two weights of 80 on y would go below zero, and the scale stops at 0.05. A negative weight
    // stretches the axis, here to 1.95.
    const Case cases[] = {
        {{}, {1, 1, 1}},
        {{100}, {0.05f, 1, 1}},
        {{0, 50}, {1, 0.525f, 1}},
        {{0, 0, 20, 0, 0, 20}, {1, 1, 0.62f}},
        {{0, 80, 0, 0, 80}, {1, 0.05f, 1}},
        {{-100}, {1.95f, 1, 1}},
    };
    for (const Case& c : cases) {
        const math::Vec3 s = blendShapeScale(c.weights);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(s[i], c.scale[i], 1e-5f) << "case with " << c.weights.size() << " weights, axis " << i;
    }
}

TEST_F(ViewFixture, TrailsFollowTheirObjectAndFade) {
    t.load({{"objects",
             {camera(),
              {{"id", "blade"}, {"components", {{{"type", "TrailRenderer"}, {"time", 0.5}, {"width", 0.2}}}}}}}});
    GameObject& blade = t.object("blade");
    // The object moves half a unit, a frame passes and a view is built, ten times over, so that
    // the trail has a path behind the blade.
    for (int k = 0; k < 10; ++k) {
        blade.localPosition.x = 0.5f * static_cast<float>(k);
        t.frames(1);
        views.build(1280, 720);
    }
    const RenderView& v = views.build(1280, 720);
    ASSERT_EQ(v.trails.size(), 1u);
    const TrailStrip& strip = v.trails[0];
    ASSERT_GE(strip.vertices.size(), 4u);
    // Each point along the trail has one alpha and two vertices, one for each edge of the strip.
    // The points run from the oldest to the head, so the last two vertices span the head and
    // alpha.front() belongs to the tail.
    EXPECT_EQ(strip.vertices.size(), 2 * strip.alpha.size());
    EXPECT_NEAR(glm::distance(strip.vertices[strip.vertices.size() - 2], strip.vertices.back()), 0.2f, 0.02f)
        << "full width at the head";
    EXPECT_LT(strip.alpha.front(), strip.alpha.back()) << "the tail fades";

    // An inactive object's trail disappears at once; it does not linger until its points have
    // aged.
    t.object("blade").setActive(false);
    EXPECT_TRUE(views.build(1280, 720).trails.empty());
}

TEST(TrailPath, KeepsPointsForItsLifetimeAndSpacesThem) {
    TrailPath path;
    path.sample({0, 0, 0}, 0.0, 1.0f);
    // The second sample is only 0.05 from the kept point, too near to be kept itself.
    path.sample({0.05f, 0, 0}, 0.1, 1.0f);
    EXPECT_EQ(path.size(), 1u) << "the head follows the object until it is a spacing away";
    // Two points with two vertices each make 4, so the strip reaches the object even between kept
    // points.
    EXPECT_EQ(path.strip({0, 0, -5}, 1.0f, 0.1, 1.0f).vertices.size(), 4u) << "the kept point and the head";
    path.sample({0.5f, 0, 0}, 0.3, 1.0f);
    EXPECT_EQ(path.size(), 2u);
    // At time 1.25 the point from 0.0 is older than the lifetime of 1 and is dropped, while the
    // one from 0.3 is 0.95 old and stays. The position has not changed, so no new point is added.
    path.sample({0.5f, 0, 0}, 1.25, 1.0f);
    EXPECT_EQ(path.size(), 1u) << "points older than the lifetime are gone";
    // A path that was never sampled has no head to draw to and gives an empty strip.
    EXPECT_TRUE(TrailPath().strip({0, 0, -5}, 1.0f, 0.0, 1.0f).vertices.empty());
}

TEST(PrimitiveMesh, EveryShapeIsClosedWithUnitNormalsInsideItsBounds) {
    struct Case {
        PrimitiveShape shape;
        math::Vec3 half;
    };
    // Half sizes along each axis. The capsule and the cylinder are 2 high and 1 wide, and the
    // plane has no thickness.
    const Case cases[] = {{PrimitiveShape::Box, {0.5f, 0.5f, 0.5f}},
                          {PrimitiveShape::Sphere, {0.5f, 0.5f, 0.5f}},
                          {PrimitiveShape::Capsule, {0.5f, 1.0f, 0.5f}},
                          {PrimitiveShape::Cylinder, {0.5f, 1.0f, 0.5f}},
                          {PrimitiveShape::Plane, {0.5f, 0.0f, 0.5f}}};
    for (const Case& shape : cases) {
        const MeshData mesh = buildPrimitive(shape.shape);
        ASSERT_FALSE(mesh.indices.empty());
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        math::Vec3 most{0.0f};
        for (const MeshVertex& v : mesh.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            // Collects the largest distance from the centre on each axis, whichever side it is on,
            // for the comparison with the half sizes at the end.
            most = glm::max(most, glm::abs(v.position));
        }
        // These checks stop the test on failure, because the loop below uses the indices to read
        // vertices.
        for (std::uint32_t i : mesh.indices)
            ASSERT_LT(i, mesh.vertices.size());
        // Every triangle winds the same way seen from outside, so culling can drop back faces.
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
            const math::Vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
            // The cross product points to the side from which the corners run counter-clockwise,
            // and the vertex normals must point the same way. A triangle without area has a zero
            // cross product, so the small positive limit refuses that as well.
            ASSERT_GT(glm::dot(facing, a.normal + b.normal + c.normal), 1e-6f)
                << "shape " << static_cast<int>(shape.shape) << ", triangle " << i / 3;
        }
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(most[a], shape.half[a], 1e-4f) << "shape " << static_cast<int>(shape.shape) << ", axis " << a;
    }
}

} // namespace
} // namespace hari::test
