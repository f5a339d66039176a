/*
 * Exercises the path of a glTF model from file to drawn frame: reading it, caching it, turning its
 * nodes into child objects, animating them and collecting draw items. Most tests start from the
 * small document built by twoNodeModel, change a field or two, and write the result into a
 * temporary folder that serves as the world's assets. From there a test either calls readGltf
 * directly and checks the model or the error text, or loads a scene whose ModelRenderer names the
 * file. The file has to be written before that scene loads, because the renderer looks it up by
 * name.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/render/BlendShapes.h"
#include "engine/render/GltfReader.h"
#include "engine/render/ModelCache.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/ViewBuilder.h"
#include "support/GltfWriter.h"
#include "support/TestWorld.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <utility>

namespace hari::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Appends the raw bytes of each value in the host's byte order; glTF buffers are little-endian, so
// the two agree on a little-endian machine. Callers spell out T, since a list such as {0, 1, 0}
// would otherwise be deduced as int and stored with the wrong type.
template <typename T>
void append(std::vector<unsigned char>& bytes, std::initializer_list<T> values) {
    for (T v : values) {
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T));
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
    }
}

// A body node with a head below it that draws one red triangle, a morph target that lifts its
// top corner, and a clip "Nod" that moves the head from 2 to 3 units up in a second.
json twoNodeModel(std::uint16_t lastIndex = 2, std::pair<float, float> keyTimes = {0, 1}) {
    // The offsets noted beside these appends are repeated by hand in the bufferViews below, so
    // adding or resizing a block means changing both. The whole buffer is 36 + 8 + 36 + 8 + 24 =
    // 112 bytes.
    std::vector<unsigned char> bytes;
    append<float>(bytes, {0, 0, 0, 1, 0, 0, 0, 1, 0});       // 0: positions, 36 bytes
    // The fourth index is filler: three 2-byte indices end at byte 42, and the extra one moves the
    // next block to 44, a multiple of the 4-byte float size. The index view still covers 6 bytes.
    append<std::uint16_t>(bytes, {0, 1, lastIndex, 0});      // 36: indices, 6 bytes and padding
    append<float>(bytes, {0, 0, 0, 0, 0, 0, 0, 0.5f, 0});    // 44: morph offsets
    append<float>(bytes, {keyTimes.first, keyTimes.second}); // 80: key times
    append<float>(bytes, {0, 2, 0, 0, 3, 0});                // 88: key values
    // Accessor n reads bufferView n, so the numbers used by the mesh and the sampler are also
    // positions in the append order. The min and max entries are fixed and don't follow the
    // keyTimes argument.
    return {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes",
         {{{"name", "Body"}, {"translation", {1, 0, 0}}, {"children", {1}}},
          {{"name", "Head"}, {"translation", {0, 2, 0}}, {"mesh", 0}}}},
        {"meshes",
         {{{"primitives",
            {{{"attributes", {{"POSITION", 0}}},
              {"indices", 1},
              {"material", 0},
              {"targets", {{{"POSITION", 2}}}}}}}}}},
        {"materials", {{{"name", "Red"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}}}},
        {"animations",
         {{{"name", "Nod"},
           {"samplers", {{{"input", 3}, {"output", 4}}}},
           {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}}}}}}},
        {"buffers",
         {{{"byteLength", bytes.size()},
           {"uri", "data:application/octet-stream;base64," + GltfWriter::base64(bytes)}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
          {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 6}},
          {{"buffer", 0}, {"byteOffset", 44}, {"byteLength", 36}},
          {{"buffer", 0}, {"byteOffset", 80}, {"byteLength", 8}},
          {{"buffer", 0}, {"byteOffset", 88}, {"byteLength", 24}}}},
        {"accessors",
         {{{"bufferView", 0},
           {"componentType", 5126},
           {"count", 3},
           {"type", "VEC3"},
           {"min", {0, 0, 0}},
           {"max", {1, 1, 0}}},
          {{"bufferView", 1}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}},
          {{"bufferView", 2}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
          {{"bufferView", 3}, {"componentType", 5126}, {"count", 2}, {"type", "SCALAR"}, {"min", {0}}, {"max", {1}}},
          {{"bufferView", 4}, {"componentType", 5126}, {"count", 2}, {"type", "VEC3"}}}}};
}

// Gives each test its own asset folder and a world that reads from it. The folder is made in the
// constructor and removed in the destructor, which also runs when an ASSERT leaves the test body
// early.
class ModelFixture : public ::testing::Test {
protected:
    ModelFixture() {
        // The process id keeps test processes running side by side apart, and the test name does
        // the same for tests within one process.
        dir = fs::temp_directory_path() / ("hari-model-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Creates the parent folder as well as models, so both exist before the world's assets are
        // loaded from there.
        fs::create_directories(dir / "models");
        t.world.assets.load(dir);
    }
    ~ModelFixture() override { fs::remove_all(dir); }

    // Replaces the file if it exists, which is how a test edits a model. The temporary stream is
    // closed at the end of its statement, so the bytes are on file before the path is returned.
    // Binary mode keeps the bytes of a .glb unchanged.
    fs::path write(const std::string& name, const std::string& text) {
        const fs::path file = dir / "models" / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // Loads a camera and a hero carrying the three components that work together on a model. The
    // model argument is a name relative to the models folder, not the path write returns. The
    // single blend weight matches the single morph target of twoNodeModel.
    void loadScene(const std::string& model) {
        t.load({{"objects",
                 {{{"id", "eye"}, {"position", {0, 1, -5}}, {"components", {{{"type", "Camera"}, {"main", true}}}}},
                  {{"id", "hero"},
                   {"components",
                    {{{"type", "ClipAnimation"}},
                     {{"type", "BlendShapes"}, {"weights", {0}}},
                     {{"type", "ModelRenderer"}, {"model", model}}}}}}}});
    }

    TestWorld t;
    fs::path dir;
};

// An equal result from the second load shows that the cache hands back the model it already holds.
// Renaming Body to Torso changes the file's length as well as its content, and the cache has to
// notice this without being told.
TEST_F(ModelFixture, TheWorldsModelCacheReadsAnEditedFileAgainAndGoesWithItsWorld) {
    const fs::path file = write("edited.gltf", twoNodeModel().dump());
    std::string error;
    ModelCache& cache = t.world.state<ModelCache>();
    const auto first = cache.load(file, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(cache.load(file, error), first) << "an unchanged file is read once";
    json edited = twoNodeModel();
    edited["nodes"][0]["name"] = "Torso";
    write("edited.gltf", edited.dump());
    const auto second = cache.load(file, error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(second->nodes[0].name, "Torso") << "a reload after an export shows the new model";
    TestWorld other;
    EXPECT_NE(other.world.state<ModelCache>().load(file, error), second) << "each world reads its own";
}

// Checks the conversion number by number. The file has +X where the engine has -X, so Body's
// translation 1 becomes -1 and so does the x of vertex 1. The morph offset (0, 0.5, 0) has no x
// part and comes through unchanged.
TEST_F(ModelFixture, AGoodFileGivesItsHierarchyGeometryMaterialAndAnimationInTheEnginesSpace) {
    std::string error;
    const auto model = readGltf(write("good.gltf", twoNodeModel().dump()), error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->nodes.size(), 2u);
    EXPECT_EQ(model->nodes[0].name, "Body");
    EXPECT_EQ(model->nodes[1].parent, 0);
    EXPECT_EQ(model->nodes[0].translation, math::Vec3(-1, 0, 0)) << "glTF's +X is the engine's -X";
    ASSERT_EQ(model->nodes[1].primitives.size(), 1u);
    const ModelPrimitive& p = model->primitives[0];
    EXPECT_EQ(p.vertices[1].position, math::Vec3(-1, 0, 0));
    // Mirroring one axis reverses the direction in which a triangle winds, so 0, 1, 2 in the file
    // has to be read as 0, 2, 1.
    EXPECT_EQ(p.indices, (std::vector<std::uint32_t>{0, 2, 1})) << "mirrored, so turned to face out again";
    ASSERT_EQ(p.morphPositions.size(), 1u);
    EXPECT_EQ(p.morphPositions[0][2], math::Vec3(0, 0.5f, 0));
    EXPECT_EQ(model->materials.at(0).baseColor, math::Color(1, 0, 0, 1));
    ASSERT_EQ(model->animations.size(), 1u);
    EXPECT_EQ(model->animations[0].name, "Nod");
    // The length comes from the last key time, which is 1 by default.
    EXPECT_FLOAT_EQ(model->animations[0].length, 1.0f);
    EXPECT_EQ(model->triangleCount(), 1u);
}

// Each case spoils one thing in a good document, so the error can be traced to that change. The
// expected text is matched as a part of the message, which leaves room for a prefix.
TEST_F(ModelFixture, FilesThatCannotBeUsedSayWhatIsWrong) {
    const std::string good = twoNodeModel().dump();
    json missingBuffer = twoNodeModel();
    missingBuffer["buffers"][0]["uri"] = "absent.bin";
    // The index lives in the encoded buffer and not in the JSON, so it has to be passed in before
    // the bytes are built.
    json badIndex = twoNodeModel(7);
    json badAccessor = twoNodeModel();
    // The document has accessors 0 to 4, so 9 refers to nothing.
    badAccessor["meshes"][0]["primitives"][0]["indices"] = 9;
    json badChild = twoNodeModel();
    badChild["nodes"][0]["children"] = {5};
    json badMaterial = twoNodeModel();
    badMaterial["meshes"][0]["primitives"][0]["material"] = 3;
    json badTarget = twoNodeModel();
    badTarget["animations"][0]["channels"][0]["target"]["node"] = 4;
    json shortView = twoNodeModel();
    // Thirty positions of 12 bytes need 360 bytes, while the buffer holds 112.
    shortView["accessors"][0]["count"] = 30;
    json badLeader = twoNodeModel();
    // Neither node is called Hat, so the name given as leader can't be resolved.
    badLeader["nodes"][1]["extras"] = {{"shownWith", "Hat"}};
    struct Case {
        std::string name, text, error;
    };
    const Case cases[] = {
        {"truncated.gltf", good.substr(0, good.size() / 2), ""},
        {"missing-buffer.gltf", missingBuffer.dump(), "absent.bin"},
        {"bad-index.gltf", badIndex.dump(), "vertex index 7 is out of range (the primitive has 3 vertices)"},
        {"bad-accessor.gltf", badAccessor.dump(), "indices accessor out of bounds"},
        {"bad-child.gltf", badChild.dump(), "node 0: child node 5 is out of range (the file has 2)"},
        {"bad-material.gltf", badMaterial.dump(), "material 3 is out of range (the file has 1)"},
        {"short-view.gltf", shortView.dump(), "accessor 0: its bytes run past the end of buffer 0"},
        {"bad-target.gltf", badTarget.dump(), "animation 'Nod': node 4 is out of range (the file has 2)"},
        {"bad-leader.gltf", badLeader.dump(), "node 'Head': \"shownWith\" must name another node of the model"},
        {"empty.glb", "", ""},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps the message of an earlier file from satisfying the
        // checks.
        std::string error;
        EXPECT_FALSE(readGltf(write(c.name, c.text), error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(readGltf(dir / "models" / "nowhere.gltf", error));
    EXPECT_EQ(error, "no such file");
}

// Node graphs and numbers no exporter writes: each is refused quickly with its reason, never
// read as garbage, an overflowed stack or an empty model.
TEST_F(ModelFixture, FilesShapedByAnAttackerAreRefusedWithTheirReason) {
    // Builds nodes where k has the single child k + 1 and the last has none: chain(3) gives 0 to 1
    // to 2. The depth exists only in the indices; the JSON stays a flat list, so a long chain
    // tests the walk over nodes and not the JSON parser. The animation goes because its target
    // belongs to the nodes being replaced.
    auto chain = [](int length) {
        json model = twoNodeModel();
        json nodes = json::array();
        for (int k = 0; k < length; ++k)
            nodes.push_back(k + 1 < length ? json{{"children", {k + 1}}} : json::object());
        model["nodes"] = nodes;
        model.erase("animations");
        return model;
    };
    // Closing the chain gives 0 to 1 to 2 to 0, where every node has a parent. With the scene
    // entries erased too, no list names a root to start from, so the loop has to be found from the
    // nodes themselves.
    json cycle = chain(3);
    cycle["nodes"][2]["children"] = {0};
    cycle.erase("scene");
    cycle.erase("scenes");
    // Node 1 is the child of node 0 and also of itself, so the walk from the scene's root does
    // reach the loop.
    json selfChild = chain(2);
    selfChild["nodes"][1]["children"] = {1};
    json emptyScene = twoNodeModel();
    emptyScene["scenes"][0]["nodes"] = json::array();
    // The count is chosen to wrap: (2^62 + 1) times 12 bytes is 3 * 2^64 + 12, which leaves 12 in
    // 64 bits and would seem to fit the buffer. The size check therefore can't rely on a plain
    // product.
    json hugeCount = twoNodeModel();
    hugeCount["accessors"][0]["count"] = (std::uint64_t{1} << 62) + 1;
    // The same idea for a sum: the offset is 2^64 - 8, and adding the view's 36 bytes wraps round
    // to 28, which lies inside the buffer.
    json wrappedOffset = twoNodeModel();
    wrappedOffset["bufferViews"][0]["byteOffset"] = std::numeric_limits<std::uint64_t>::max() - 7;
    json oldVersion = twoNodeModel();
    oldVersion["asset"]["version"] = "1.0";
    json noSuchScene = twoNodeModel();
    noSuchScene["scene"] = 4;
    // Replaces the whole asset object, so minVersion appears only when one is given. The pair
    // matters: 2.1 with a minimum of 2.1 is refused, 2.1 with a minimum of 2.0 is read, and a
    // minimum of 2.2 above its own version 2.0 contradicts itself.
    auto versioned = [](const char* version, const char* minVersion) {
        json model = twoNodeModel();
        model["asset"] = {{"version", version}};
        if (*minVersion)
            model["asset"]["minVersion"] = minVersion;
        return model;
    };
    // These reach the file as raw float bytes in the buffer. JSON has no way to write either value
    // as a number, so they couldn't be tested through a JSON field.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::string name;
        json model;
        std::string error;
    };
    // The chain of 100000 nodes is far past the limit of 128 levels quoted in its message. For the
    // NaN time the expected text stops before the value, whose printed form can differ between
    // standard libraries.
    const Case cases[] = {
        {"deep-chain", chain(100000), "nested deeper than 128 levels"},
        {"cycle", cycle, "is its own ancestor"},
        {"self-child", selfChild, "node 1 is its own ancestor"},
        {"empty-scene", emptyScene, "its scene shows none of its nodes"},
        {"huge-count", hugeCount, "accessor 0: its bytes run past the end of buffer 0"},
        {"wrapped-offset", wrappedOffset, "its bytes run past the end of buffer 0"},
        {"old-version", oldVersion, "asset version \"1.0\" is not glTF 2.0"},
        {"next-major", versioned("3.0", ""), "asset version \"3.0\" is not glTF 2.0"},
        {"loose-version", versioned("2.x", ""), "asset version \"2.x\" is not glTF 2.0"},
        {"needs-newer", versioned("2.1", "2.1"), "asset minVersion \"2.1\" asks for more than glTF 2.0"},
        {"minimum-past-version", versioned("2.0", "2.2"),
         "asset minVersion \"2.2\" is not a version up to its version \"2.0\""},
        {"no-such-scene", noSuchScene, "the default scene 4 is out of range (the file has 1)"},
        {"nan-time", twoNodeModel(2, {0, nan}), "animation 'Nod': key time 1 is"},
        {"infinite-time", twoNodeModel(2, {0, inf}), "key time 1 is inf"},
        {"negative-time", twoNodeModel(2, {-1, 1}), "key time 0 is -1"},
        {"decreasing-times", twoNodeModel(2, {1, 0.5f}), "key time 1 comes before the one ahead of it"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(readGltf(write(c.name + ".gltf", c.model.dump()), error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_TRUE(readGltf(write("later-minor.gltf", versioned("2.1", "2.0").dump()), error))
        << "a later 2.x that needs nothing past 2.0 reads: " << error;
}

// The counterpart of the deep chain: 20000 nodes side by side, only two levels deep, must load in
// full because the limit is on depth and not on number.
TEST_F(ModelFixture, AModelOfManySiblingsBecomesThatManyParts) {
    json model = twoNodeModel();
    constexpr int siblings = 20000;
    // The outer braces make an array holding one object, which nodes[0] and push_back below depend
    // on.
    json nodes = {{{"name", "Body"}, {"children", json::array()}}};
    for (int k = 1; k <= siblings; ++k) {
        // Body has index 0, so the node pushed in round k has index k and the child number matches
        // it. Body is looked up anew each round because push_back can move the array's elements.
        nodes[0]["children"].push_back(k);
        nodes.push_back({{"name", "n" + std::to_string(k)}});
    }
    model["nodes"] = nodes;
    model.erase("animations");
    write("siblings.gltf", model.dump());
    loadScene("siblings.gltf");
    ASSERT_NE(t.world.findById("hero"), nullptr);
    EXPECT_EQ(t.object("hero").children().front()->children().size(), static_cast<std::size_t>(siblings));
}

// Runs damaged copies of a real model through the reader. A cut copy must be refused; a scrambled
// one may still be readable, so there only a refusal is checked for its reason.
TEST_F(ModelFixture, CutOrScrambledCopiesOfABundledFigureAreRefusedOrReadButNeverCrash) {
    std::ifstream in(fs::path(HARI_SOURCE_DIR) / "assets" / "models" / "Hari.glb", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened gives an empty string, so this stops the test before the
    // loops run on nothing.
    ASSERT_GT(whole.size(), 1000u);
    std::string error;
    const auto good = readGltf(write("whole.glb", whole), error);
    ASSERT_TRUE(good) << error;
    EXPECT_GT(good->animations.size(), 8u);
    // The step is just over a 37th of the size, which gives at most 37 cuts. A size of 37000 makes
    // it 1001, with cuts at 0, 1001 and so on up to 36036. The cut is always shorter than the
    // file, so no round reads the whole model.
    for (std::size_t cut = 0; cut < whole.size(); cut += whole.size() / 37 + 1) {
        EXPECT_FALSE(readGltf(write("cut.glb", whole.substr(0, cut)), error)) << "cut at " << cut;
        EXPECT_FALSE(error.empty());
    }
    // A fixed seed makes each run damage the same bytes, so a failing round can be repeated. The
    // unsigned arithmetic wraps by definition.
    std::uint32_t seed = 7;
    for (int round = 0; round < 40; ++round) {
        // Starts from the undamaged bytes, so a round differs from the original in at most 8
        // places and damage doesn't pile up.
        std::string scrambled = whole;
        for (int k = 0; k < 8; ++k) {
            seed = seed * 1664525u + 1013904223u;
            // The new byte comes from the top bits of the seed, because the low bits of such a
            // generator repeat after few steps.
            scrambled[seed % scrambled.size()] = static_cast<char>(seed >> 24);
        }
        if (!readGltf(write("scrambled.glb", scrambled), error)) {
            EXPECT_FALSE(error.empty()) << "round " << round;
        }
    }
}

TEST_F(ModelFixture, TheModelsNodesBecomeChildObjectsAndItsAnimationMovesTheNodeItNames) {
    write("hero.gltf", twoNodeModel().dump());
    loadScene("hero.gltf");
    GameObject& hero = t.object("hero");
    GameObject* head = hero.find("Body/Head");
    ASSERT_NE(head, nullptr);
    // The world position adds up the chain: Body at (-1, 0, 0) and Head 2 above it, with the hero
    // at the origin.
    EXPECT_EQ(head->position(), math::Vec3(-1, 2, 0));
    ClipAnimation& clips = *hero.getComponent<ClipAnimation>();
    clips.play("Nod");
    t.run(0.5f);
    // Half a second into a clip going from 2 to 3 in one second gives 2.5. The tolerance of 0.05
    // allows for a twentieth of a second of frame timing.
    EXPECT_NEAR(head->localPosition.y, 2.5f, 0.05f);
    EXPECT_NEAR(hero.find("Body")->localPosition.x, -1.0f, 1e-5f) << "the body has no curve";

    ViewBuilder views(t.world);
    const RenderView& v = views.build(640, 360);
    ASSERT_EQ(v.items.size(), 1u);
    // Comparing addresses shows that the draw item points into the loaded model and holds no copy
    // of the primitive.
    EXPECT_EQ(v.items[0].primitive, &hero.getComponent<ModelRenderer>()->loaded()->primitives[0]);
    EXPECT_TRUE(v.items[0].morphWeights.empty() || v.items[0].morphWeights[0] == 0.0f);
    // Blend shape weights run to 100 while morph weights run to 1, so 100 arrives in the draw item
    // as 1.0.
    hero.getComponent<BlendShapes>()->setWeight(0, 100.0f);
    EXPECT_EQ(views.build(640, 360).items[0].morphWeights, std::vector<float>{1.0f})
        << "blend shapes drive morph targets";
    head->setActive(false);
    EXPECT_TRUE(views.build(640, 360).items.empty()) << "a switched-off part is not drawn";
}

// A hit flash or a silhouette: a declared material drawn over every part in place of the model's.
TEST_F(ModelFixture, AMaterialSetOnTheRendererDrawsInPlaceOfTheModelsOwn) {
    write("hero.gltf", twoNodeModel().dump());
    loadScene("hero.gltf");
    t.world.assets.add(AssetKind::Material, "Flash", {{"color", {1, 1, 1, 1}}, {"emission", {0.8, 0.2, 0.2, 1}}});
    ModelRenderer& renderer = *t.object("hero").getComponent<ModelRenderer>();
    ViewBuilder views(t.world);
    EXPECT_EQ(views.build(640, 360).items[0].color, math::Color(1, 0, 0, 1)) << "the model's own red";
    renderer.setMaterial("Flash");
    // Taken as a copy, so both checks look at the same build whatever later builds do.
    DrawItem flashed = views.build(640, 360).items[0];
    EXPECT_EQ(flashed.color, math::Color(1, 1, 1, 1));
    EXPECT_EQ(flashed.emission, math::Vec3(0.8f, 0.2f, 0.2f));
    renderer.setMaterial("Nowhere");
    EXPECT_EQ(renderer.material.name, "Flash") << "an undeclared material is refused";
    EXPECT_TRUE(logged(log::Level::Warning, "no material 'Nowhere'"));
    renderer.setMaterial("");
    EXPECT_EQ(views.build(640, 360).items[0].color, math::Color(1, 0, 0, 1)) << "empty goes back to the model's own";
}

// Clothing: the head starts hidden, and a sleeve on the body is drawn only while the head shows.
TEST_F(ModelFixture, AHiddenNodeStartsOffAndAPieceShownWithItFollowsIt) {
    json model = twoNodeModel();
    // Index 2 is the Sleeve pushed two lines below; it has to be the third node for this reference
    // to hold.
    model["nodes"][0]["children"] = {1, 2};
    model["nodes"][1]["extras"] = {{"hidden", true}};
    model["nodes"].push_back({{"name", "Sleeve"}, {"mesh", 0}, {"extras", {{"shownWith", "Head"}}}});
    write("hero.gltf", model.dump());
    loadScene("hero.gltf");
    GameObject& hero = t.object("hero");
    GameObject* head = hero.find("Body/Head");
    ASSERT_NE(head, nullptr);
    EXPECT_FALSE(head->activeSelf());
    EXPECT_TRUE(hero.find("Body/Sleeve")->activeSelf()) << "the piece itself stays on";
    ViewBuilder views(t.world);
    // The sleeve is active and has a mesh, yet it isn't drawn: following a leader affects drawing
    // and leaves the object's own switch alone.
    EXPECT_TRUE(views.build(640, 360).items.empty());
    head->setActive(true);
    EXPECT_EQ(views.build(640, 360).items.size(), 2u);
}

// The Animator sits on the parent and the ClipAnimation on the child, and the states carry no clip
// setting: the state's name picks the clip. The model has only Nod, so Idle, the state it starts
// in, plays nothing.
TEST_F(ModelFixture, AnAnimatorAboveTheModelPlaysTheClipOfTheStateItEnters) {
    write("hero.gltf", twoNodeModel().dump());
    t.load({{"objects",
             {{{"id", "player"},
               {"components",
                {{{"type", "Animator"},
                  {"states", {{{"name", "Idle"}}, {{"name", "Nod"}}}},
                  {"parameters", {{{"name", "Moving"}, {"kind", "bool"}}}},
                  {"transitions",
                   {{{"from", "Idle"}, {"to", "Nod"}, {"conditions", {{{"parameter", "Moving"}, {"is", true}}}}}}}}}}},
              {{"id", "body"},
               {"parent", "player"},
               {"components", {{{"type", "ClipAnimation"}}, {{"type", "ModelRenderer"}, {"model", "hero.gltf"}}}}}}}});
    t.frames(2);
    const ClipAnimation& clips = *t.object("body").getComponent<ClipAnimation>();
    EXPECT_FALSE(clips.isPlaying()) << "the model has no Idle clip";
    t.object("player").getComponent<Animator>()->setBool("Moving", true);
    t.frames(2);
    EXPECT_EQ(clips.playingClip(), "Nod");
}

// The scene's Body is declared switched off and is referred to by id from another object. If the
// renderer made a second Body, that reference would be left pointing at an object without the
// model's parts.
TEST_F(ModelFixture, AChildTheSceneDeclaresWithANodesNameBecomesThatNode) {
    write("hero.gltf", twoNodeModel().dump());
    t.load({{"objects",
             {{{"id", "hero"}, {"components", {{{"type", "ModelRenderer"}, {"model", "hero.gltf"}}}}},
              {{"id", "body"}, {"name", "Body"}, {"parent", "hero"}, {"active", false}},
              {{"id", "switch"}, {"components", {{{"type", "SetActiveDay"}, {"pref0", "#body"}}}}}}}});
    const ModelRenderer& renderer = *t.object("hero").getComponent<ModelRenderer>();
    // Parts are kept in node order, so 0 is Body and 1 is Head.
    EXPECT_EQ(renderer.parts()[0].get(), &t.object("body"));
    EXPECT_EQ(t.object("hero").children().size(), 1u) << "no second Body is made";
    EXPECT_EQ(t.object("body").localPosition, math::Vec3(-1, 0, 0)) << "it takes the node's place";
    EXPECT_EQ(t.object("body").find("Head"), renderer.parts()[1].get());
}

// The hero already has its parts when it is copied, so the copy arrives with a Body and Head of
// its own. Its renderer has to adopt those; making new ones would give two children, and keeping
// the old ones would tie the copy to the original.
TEST_F(ModelFixture, ACopyOfTheObjectTakesTheCopiedPartsRatherThanMakingMore) {
    write("hero.gltf", twoNodeModel().dump());
    loadScene("hero.gltf");
    GameObject& copy = t.world.instantiate(t.object("hero"));
    EXPECT_EQ(copy.children().size(), 1u);
    const ModelRenderer& renderer = *copy.getComponent<ModelRenderer>();
    ASSERT_EQ(renderer.parts().size(), 2u);
    EXPECT_EQ(renderer.parts()[1].get(), copy.find("Body/Head"));
}

TEST_F(ModelFixture, ABadOrMissingModelIsAnErrorNamingTheFileAndTheSceneLoadsWithoutIt) {
    write("broken.gltf", "{\"asset\": ");
    struct Case {
        std::string model, error;
    };
    for (const Case& c : {Case{"broken.gltf", "ModelRenderer on 'hero': assets/models/broken.gltf: "},
                          Case{"gone.glb", "ModelRenderer on 'hero': assets/models/gone.glb: no such file"},
                          Case{"../hero.gltf", "model '../hero.gltf' must name a file in assets/models"}}) {
        // Clears what the previous case logged, so each message must come from the load that
        // follows.
        log::clear();
        loadScene(c.model);
        EXPECT_TRUE(logged(log::Level::Error, c.error)) << c.model;
        EXPECT_TRUE(t.object("hero").children().empty());
        EXPECT_FALSE(t.object("hero").getComponent<ModelRenderer>()->loaded());
    }
}

} // namespace
} // namespace hari::test
