/*
 * Checks the reading of glTF files from bytes on disk to drawn items. Most tests start from a
 * small document built by a helper such as stripQuad or skinnedBar, change its JSON, write it
 * under the fixture's models folder and either call readGltf directly or load a scene whose
 * ModelRenderer names the file. Direct reads are judged by the returned model or the reason in
 * error; scene loads by game objects, components and the items a ViewBuilder makes. The engine's
 * space mirrors X, so expected positions, turns and triangle order differ from the numbers written
 * to the file. Builders fix accessor and node order, and several tests edit by those indices.
 */
#include "engine/render/GltfReader.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/render/BlendShapes.h"
#include "engine/render/Light.h"
#include "engine/render/ModelClips.h"
#include "engine/render/ModelRenderer.h"
#include "engine/render/ViewBuilder.h"
#include "engine/scene/SceneLoader.h"
#include "support/GltfWriter.h"
#include "support/TestWorld.h"

#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace hari::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Adds one for each warning that contains the text. An empty text is found in every string, so it
// counts all warnings.
std::size_t gltfWarningsWith(const std::string& text) {
    std::size_t n = 0;
    for (const log::Entry& e : log::entries())
        n += e.level == log::Level::Warning && e.text.find(text) != std::string::npos;
    return n;
}

// A 2×1 picture, red then blue, encoded as PNG or JPEG.
std::vector<unsigned char> encodedPicture(bool jpeg) {
    // Two RGBA pixels of four bytes each, both fully opaque.
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    std::vector<unsigned char> out;
    // The encoder may hand its output over in several pieces, so each is appended. The lambda
    // captures nothing because the library takes a plain function pointer; the vector travels
    // through the context argument.
    auto sink = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<unsigned char>*>(context);
        bytes->insert(bytes->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    // The last arguments differ in meaning: 95 is the JPEG quality, while 8 is the PNG row length
    // in bytes, two pixels of four. JPEG is lossy, so tests on it compare against thresholds and
    // not exact bytes.
    if (jpeg)
        stbi_write_jpg_to_func(sink, &out, 2, 1, 4, pixels, 95);
    else
        stbi_write_png_to_func(sink, &out, 2, 1, 4, pixels, 8);
    return out;
}

// One quad as a triangle strip under `node`, with a material; the writer's document is ready
// for more.
GltfWriter stripQuad(json material = {{"name", "Plain"}}) {
    GltfWriter w;
    // Corners run (0,0), (1,0), (0,1), (1,1), the order a strip needs. This is accessor 0, and
    // tests that damage or replace the positions rely on that number.
    const int positions = w.floats({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, "VEC3");
    const int uv0 = w.floats({0, 0, 1, 0, 0, 1, 1, 1}, "VEC2");
    // Exactly half the first set, so a test can tell from the values which set was read.
    const int uv1 = w.floats({0, 0, 0.5f, 0, 0, 0.5f, 0.5f, 0.5f}, "VEC2");
    // One colour per corner: red, green, blue, white. Corner 1's bytes 0, 255, 0, 255 are expected
    // back as the colour (0, 1, 0, 1).
    const int colours = w.bytes({255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}, "VEC4", true);
    w.add("materials", material);
    w.add("meshes",
          {{"primitives",
            {{{"attributes", {{"POSITION", positions}, {"TEXCOORD_0", uv0}, {"TEXCOORD_1", uv1}, {"COLOR_0", colours}}},
              {"mode", 5},
              {"material", 0}}}}});
    w.add("nodes", {{"name", "Quad"}, {"mesh", 0}});
    // One scene showing node 0, with no default scene named; nodes added later are shown only if
    // made children of it or listed in a scene.
    w.doc["scenes"] = {{{"nodes", {0}}}};
    return w;
}

class GltfReaderFixture : public ::testing::Test {
protected:
    GltfReaderFixture() {
        // Process id and test name keep parallel runs out of each other's files.
        dir = fs::temp_directory_path() / ("hari-gltf-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder exists before the assets are loaded from its parent, and it is where a
        // scene's "model" names are looked up.
        fs::create_directories(dir / "models");
        t.world.assets.load(dir);
    }
    ~GltfReaderFixture() override { fs::remove_all(dir); }

    fs::path write(const std::string& name, const std::string& bytes) {
        const fs::path file = dir / "models" / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // Clears the reason first, so one left by an earlier refusal cannot satisfy the check on the
    // next file.
    std::shared_ptr<const Model> read(const std::string& name, const std::string& bytes) {
        error.clear();
        return readGltf(write(name, bytes), error);
    }

    TestWorld t;
    fs::path dir;
    std::string error;
};

TEST_F(GltfReaderFixture, StripsAndFansBecomeTrianglesAndPointsAndLinesAreLeftOutWithOneWarning) {
    GltfWriter w = stripQuad();
    // Four corners in order around the quad. The same accessor serves the fan (mode 6), the points
    // (mode 0) and the line strip (mode 3) that follow.
    const int fanPositions = w.floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, "VEC3");
    w.doc["meshes"][0]["primitives"].push_back({{"attributes", {{"POSITION", fanPositions}}}, {"mode", 6}});
    w.doc["meshes"][0]["primitives"].push_back({{"attributes", {{"POSITION", fanPositions}}}, {"mode", 0}});
    w.doc["meshes"][0]["primitives"].push_back({{"attributes", {{"POSITION", fanPositions}}}, {"mode", 3}});
    log::clear();
    const auto model = read("modes.gltf", w.text());
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->nodes[0].primitives.size(), 2u) << "the points and the line strip are left out";
    // Mirrored into the engine's space, each triangle's last two corners swap.
    EXPECT_EQ(model->primitives[0].indices, (std::vector<std::uint32_t>{0, 2, 1, 2, 3, 1}))
        << "a strip, every other one turned";
    // glTF lists a fan's triangles as 1 2 0 and 2 3 0; after the swap they are 1 0 2 and 2 0 3.
    EXPECT_EQ(model->primitives[1].indices, (std::vector<std::uint32_t>{1, 0, 2, 2, 0, 3}))
        << "a fan around its first corner";
    // Two primitives were left out, but the file earns a single warning.
    EXPECT_EQ(gltfWarningsWith("modes.gltf: its points and lines are not drawn"), 1u);
}

TEST_F(GltfReaderFixture, ANodesMatrixPlacesItAndTheDefaultSceneIsTheOneShown) {
    GltfWriter w = stripQuad();
    // Turned a quarter about X (a Z-up model stood upright) and moved 2 along X.
    w.doc["nodes"][0]["matrix"] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 2, 0, 0, 1};
    // A node that belongs only to scene 0. With scene 1 as the default it must not appear, hence
    // the single node expected below.
    w.add("nodes", {{"name", "Other"}});
    w.doc["scenes"] = {{{"nodes", {1}}}, {{"nodes", {0}}}};
    w.doc["scene"] = 1;
    const auto model = read("matrix.gltf", w.text());
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->nodes.size(), 1u);
    const ModelNode& quad = model->nodes[0];
    EXPECT_EQ(quad.name, "Quad");
    // The matrix is stored column by column, so its last column moves the node by 2 along X, which
    // mirroring turns into -2.
    EXPECT_NEAR(quad.translation.x, -2.0f, 1e-5f);
    const math::Vec3 up = quad.rotation * math::Vec3(0, 1, 0);
    EXPECT_NEAR(up.z, 1.0f, 1e-5f) << "the file's +Y turns to +Z";
    // The matrix is split into move, turn and scale; a pure quarter turn must leave the scale at
    // 1.
    EXPECT_NEAR(glm::length(quad.scale - math::Vec3(1.0f)), 0.0f, 1e-5f);
}

TEST_F(GltfReaderFixture, VertexColoursTheSecondUvSetItsTransformSamplersAndMaterialExtensionsAreRead) {
    GltfWriter w = stripQuad(
        {{"name", "Glow"},
         {"doubleSided", true},
         {"pbrMetallicRoughness",
          {{"baseColorFactor", {1, 1, 1, 0.5}},
           {"baseColorTexture",
            {{"index", 0},
             {"texCoord", 1},
             {"extensions", {{"KHR_texture_transform", {{"offset", {0.25, 0}}, {"scale", {2, 2}}}}}}}}}},
         {"emissiveFactor", {1, 0.5, 0}},
         {"extensions",
          {{"KHR_materials_emissive_strength", {{"emissiveStrength", 4}}}, {"KHR_materials_unlit", json::object()}}}});
    // The picture is embedded in the JSON as base64, so this file needs nothing beside it.
    w.add("images", {{"uri", "data:image/png;base64," + GltfWriter::base64(encodedPicture(false))}});
    // 33071 and 33648 are glTF's codes for clamp-to-edge and mirrored repeat, one for each
    // direction, so a mix-up of S and T would show.
    w.add("samplers", {{"magFilter", 9728}, {"wrapS", 33071}, {"wrapT", 33648}});
    w.add("textures", {{"source", 0}, {"sampler", 0}});
    w.doc["extensionsUsed"] = {"KHR_texture_transform", "KHR_materials_unlit"};
    // A required extension that the reader supports must not lead to a refusal, unlike the
    // unsupported one tested further down.
    w.doc["extensionsRequired"] = {"KHR_texture_transform"};
    const auto model = read("looks.gltf", w.text());
    ASSERT_TRUE(model) << error;
    const ModelPrimitive& p = model->primitives[0];
    EXPECT_EQ(p.vertices[1].color, math::Color(0, 1, 0, 1));
    // The last corner's second set is (0.5, 0.5); times 2 is (1, 1), plus the offset (0.25, 0) is
    // (1.25, 1). Offsetting first would give (1.5, 1), and the first set would give (2.25, 2).
    EXPECT_EQ(p.vertices[3].uv, math::Vec2(1.25f, 1.0f)) << "the second set, scaled then offset";
    const ModelMaterial& m = model->materials[0];
    // The factor (1, 0.5, 0) times the strength 4.
    EXPECT_EQ(m.emission, math::Vec3(4, 2, 0));
    EXPECT_TRUE(m.unlit);
    EXPECT_TRUE(m.doubleSided);
    EXPECT_EQ(m.baseColor.w, 1.0f) << "an opaque material's alpha is not see-through";
    EXPECT_EQ(m.sampling, (TextureSampling{TextureWrap::ClampToEdge, TextureWrap::MirroredRepeat, true}));
    ASSERT_EQ(m.image, 0);
    const ModelImage& image = model->images[0];
    ASSERT_EQ(image.width, 2);
    // PNG keeps every byte, so the first two pixels can be compared exactly.
    EXPECT_EQ(std::vector<unsigned char>(image.rgba.begin(), image.rgba.begin() + 8),
              (std::vector<unsigned char>{255, 0, 0, 255, 0, 0, 255, 255}));
}

TEST_F(GltfReaderFixture, AGlbsImageInABufferViewIsDecodedAndSparseValuesReplaceTheirElements) {
    GltfWriter w = stripQuad({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}});
    // The JPEG bytes go into the document's binary data and the image names them by buffer view,
    // so a MIME type stands in for a file ending.
    w.add("images", {{"bufferView", w.view(encodedPicture(true))}, {"mimeType", "image/jpeg"}});
    w.add("textures", {{"source", 0}});
    // The last corner lifted to 3 by a sparse entry over the written positions.
    const int which = w.shorts({3, 0}, "SCALAR");
    const int lifted = w.floats({1, 3, 0}, "VEC3");
    const int positions = w.doc["meshes"][0]["primitives"][0]["attributes"]["POSITION"];
    // The sparse part names buffer views, not accessors, so the views behind the two helper
    // accessors are looked up.
    w.doc["accessors"][positions]["sparse"] = {
        {"count", 1},
        {"indices", {{"bufferView", w.doc["accessors"][which]["bufferView"]}, {"componentType", 5123}}},
        {"values", {{"bufferView", w.doc["accessors"][lifted]["bufferView"]}}}};
    const auto model = read("packed.glb", w.binary());
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->images.size(), 1u);
    EXPECT_EQ(model->images[0].width, 2);
    EXPECT_GT(model->images[0].rgba[0], 200) << "red on the left";
    // Byte 6 is the blue of the second pixel: four bytes for the first pixel, then red and green.
    EXPECT_GT(model->images[0].rgba[6], 200) << "blue on the right";
    // The sparse value (1, 3, 0) with its X mirrored.
    EXPECT_EQ(model->primitives[0].vertices[3].position, math::Vec3(-1, 3, 0));
    EXPECT_EQ(model->primitives[0].vertices[2].position, math::Vec3(0, 1, 0)) << "the others keep theirs";
}

TEST_F(GltfReaderFixture, ALightANodeCarriesShinesFromItsPartAndCamerasAreLeftAlone) {
    GltfWriter w = stripQuad();
    w.doc["extensions"]["KHR_lights_punctual"]["lights"] = {{{"type", "spot"},
                                                             {"color", {1, 0.5, 0}},
                                                             {"intensity", 54.35},
                                                             {"range", 6},
                                                             {"spot", {{"outerConeAngle", 0.6}}}}};
    w.add("cameras", {{"type", "perspective"}, {"perspective", {{"yfov", 1}, {"znear", 0.1}}}});
    // One node carries both a light and a camera, so the light must survive a neighbour that is
    // ignored.
    w.add("nodes", {{"name", "Lamp"}, {"extensions", {{"KHR_lights_punctual", {{"light", 0}}}}}, {"camera", 0}});
    w.doc["nodes"][0]["children"] = {1};
    write("lamp.gltf", w.text());
    log::clear();
    t.load({{"objects", {{{"id", "prop"}, {"components", {{{"type", "ModelRenderer"}, {"model", "lamp.gltf"}}}}}}}});
    GameObject* lamp = t.object("prop").find("Quad/Lamp");
    ASSERT_NE(lamp, nullptr) << (log::entries().empty() ? "" : log::entries().back().text);
    // The light sits on a child object of the part and not on the part itself, so it can have a
    // direction of its own while the part keeps the node's.
    const Light* light = lamp->children().empty() ? nullptr : lamp->children().front()->getComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->kind, LightKind::Spot);
    // The file's intensity of 54.35 comes out as about 1 in the engine's measure.
    EXPECT_NEAR(light->intensity, 1.0f, 0.01f);
    EXPECT_EQ(light->range, 6.0f);
    EXPECT_NEAR(light->gameObject().forward().z, -1.0f, 1e-5f) << "glTF lights shine down their node's -Z";
    // The log was cleared before loading and the empty text matches any warning, so this asks for
    // none at all.
    EXPECT_EQ(gltfWarningsWith(""), 0u) << "a camera is no fault";
}

TEST_F(GltfReaderFixture, DamagedOrUnsupportedFilesAreRefusedWithTheirReason) {
    // Builds a fresh quad for each case, applies the change and returns it by value, so no case
    // inherits damage from another.
    auto with = [](auto change) {
        GltfWriter w = stripQuad();
        change(w);
        return w;
    };
    // Gives the positions a sparse part that is well formed apart from the count or index passed
    // in: an index of 9 is past the 4 corners, and a count of 40 exceeds them.
    auto sparse = [](GltfWriter& w, int count, std::uint16_t index) {
        const int which = w.shorts({index, 0}, "SCALAR");
        const int values = w.floats({0, 0, 0}, "VEC3");
        w.doc["accessors"][0]["sparse"] = {
            {"count", count},
            {"indices", {{"bufferView", w.doc["accessors"][which]["bufferView"]}, {"componentType", 5123}}},
            {"values", {{"bufferView", w.doc["accessors"][values]["bufferView"]}}}};
    };
    // Makes the material use the image, so that the image is really needed when the file is read.
    auto textured = [](GltfWriter& w, json image) {
        w.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
        w.add("images", image);
        w.add("textures", {{"source", 0}});
    };
    struct Case {
        std::string name;
        GltfWriter file;
        std::string error;
    };
    const Case cases[] = {
        {"required", with([](GltfWriter& w) { w.doc["extensionsRequired"] = {"KHR_draco_mesh_compression"}; }),
         "it needs the extension KHR_draco_mesh_compression, which is not supported"},
        {"sparse-index", with([&](GltfWriter& w) { sparse(w, 1, 9); }),
         "accessor 0: sparse index 9 is out of range (it has 4 elements)"},
        {"sparse-count", with([&](GltfWriter& w) { sparse(w, 40, 0); }), "accessor 0: its sparse count"},
        {"image-view", with([&](GltfWriter& w) {
             // Buffer view 0 holds the positions, so the bytes exist but are no picture.
             textured(w, {{"bufferView", 0}, {"mimeType", "image/png"}});
         }),
         "image 0: not a PNG or JPEG picture"},
        {"image-outside", with([&](GltfWriter& w) {
             textured(w, {{"bufferView", w.view({1, 2, 3, 4})}, {"mimeType", "image/png"}});
             // The view claims 2^30 bytes while the buffer holds far fewer, so the range has to be
             // checked before the bytes are touched.
             w.doc["bufferViews"].back()["byteLength"] = 1u << 30;
         }),
         "image 0: its bytes run past the end of buffer 0"},
        {"image-path", with([&](GltfWriter& w) {
             textured(w, {{"uri", "../secret.png"}});
         }),
         "image 0: only a file beside the model can be named"},
        {"uv-set", with([](GltfWriter& w) {
             // The picture itself is valid here, so set 3 is the only thing left to refuse.
             w.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}, {"texCoord", 3}};
             w.add("images", {{"uri", "data:image/png;base64," + GltfWriter::base64(encodedPicture(false))}});
             w.add("textures", {{"source", 0}});
         }),
         "texture coordinate set 3 is not read"},
        {"uv-set-huge", with([](GltfWriter& w) {
             // 1e300 fits no integer. The expected message shows it arriving as set -1 and being
             // refused like any other unread set.
             w.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {
                 {"index", 0}, {"extensions", {{"KHR_texture_transform", {{"texCoord", 1e300}}}}}};
             w.add("images", {{"uri", "data:image/png;base64," + GltfWriter::base64(encodedPicture(false))}});
             w.add("textures", {{"source", 0}});
         }),
         "texture coordinate set -1 is not read"},
        {"light", with([](GltfWriter& w) {
             // The file declares no lights at all, so number 2 has nothing to refer to.
             w.doc["nodes"][0]["extensions"] = {{"KHR_lights_punctual", {{"light", 2}}}};
         }),
         "node 'Quad': light 2 is out of range (the file has 0)"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(read(c.name + ".gltf", c.file.text())) << c.name;
        // Only part of the message is compared, since the full reason may say more around it.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

// A small file can name far more numbers than it holds: accessors without a buffer view, targets
// that move nothing, cubic keys resampled at 30 a second. Each is refused before it is made.
TEST_F(GltfReaderFixture, FilesThatWouldMakeFarMoreThanTheyHoldAreRefused) {
    // The quad's positions as an accessor of `count` zeros bar one sparse element.
    auto zeroPositions = [](GltfWriter& w, std::size_t count) {
        // Supplies one sparse element, index 0 with the value (0, 0, 0), so the accessor still has
        // some data behind it.
        const int which = w.shorts({0, 0}, "SCALAR");
        const int values = w.floats({0, 0, 0}, "VEC3");
        json& positions = w.doc["accessors"][0];
        // glTF reads an accessor without a buffer view as zeros, so the count can be huge while
        // the file stays small.
        positions.erase("bufferView");
        positions["count"] = count;
        positions["sparse"] = {
            {"count", 1},
            {"indices", {{"bufferView", w.doc["accessors"][which]["bufferView"]}, {"componentType", 5123}}},
            {"values", {{"bufferView", w.doc["accessors"][values]["bufferView"]}}}};
        // Drops the other attributes, which still have four elements each and would no longer
        // match the count.
        w.doc["meshes"][0]["primitives"][0]["attributes"] = {{"POSITION", 0}};
    };
    GltfWriter zeros = stripQuad();
    // 2^23 positions of three numbers are 25,165,824, already more than the limit of 16,777,216.
    zeroPositions(zeros, std::size_t{1} << 23);
    GltfWriter emptyTargets = stripQuad();
    // 2^20 positions are only 3,145,728 numbers, under the limit. With five targets of the same
    // size the sum is 18,874,368, so targets must count even when they list no attributes.
    zeroPositions(emptyTargets, std::size_t{1} << 20);
    emptyTargets.doc["meshes"][0]["primitives"][0]["targets"] =
        json::array({json::object(), json::object(), json::object(), json::object(), json::object()});
    GltfWriter slowKeys = stripQuad();
    std::vector<float> times, values;
    // 6000 keys 20 seconds apart. The 5999 gaps filled at 30 keys a second come to 3,599,400 keys,
    // though the file holds only 60,000 numbers.
    for (int k = 0; k < 6000; ++k) {
        times.push_back(20.0f * static_cast<float>(k));
        // A cubic key stores three vectors, in-tangent, value and out-tangent, hence nine numbers.
        values.insert(values.end(), 9, 0.0f);
    }
    const int input = slowKeys.floats(times, "SCALAR"), output = slowKeys.floats(values, "VEC3");
    slowKeys.add("animations",
                 {{"samplers", {{{"input", input}, {"output", output}, {"interpolation", "CUBICSPLINE"}}}},
                  {"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}}}}});
    const std::pair<const char*, const GltfWriter*> cases[] = {
        {"zeros", &zeros}, {"empty-targets", &emptyTargets}, {"slow-keys", &slowKeys}};
    for (const auto& [name, file] : cases) {
        EXPECT_FALSE(read(std::string(name) + ".gltf", file->text())) << name;
        EXPECT_NE(error.find("the file comes to more than 16777216 numbers"), std::string::npos)
            << name << ": " << error;
    }
}

// A rotation clip becomes Euler keys 30 a second, so it turns the short way between its keys;
// keys far apart are not filled without end.
TEST_F(GltfReaderFixture, RotationKeysBecomeEulerKeysThirtyASecondUpToABound) {
    struct Case {
        const char* name;
        std::vector<float> times;
        // Keys expected in the resulting curve, counting both ends.
        std::size_t keys;
    };
    std::vector<float> yearsApart;
    for (int k = 0; k < 2000; ++k)
        yearsApart.push_back(1e6f * static_cast<float>(k));
    // One second at 30 a second is 30 steps and a first key, 31. The gap of 1e7 seconds is held to
    // 600 steps, 601 keys. With 2000 keys far apart no gap is filled, and just the file's own keys
    // remain.
    const Case cases[] = {
        {"a-second", {0, 1}, 31},
        {"a-long-gap", {0, 1e7f}, 601},
        {"every-gap-long", yearsApart, 2000},
    };
    for (const Case& c : cases) {
        GltfWriter w = stripQuad();
        std::vector<float> turns;
        // Alternates no turn with a quarter turn about Y. Every case has an even number of keys,
        // so the last one is the quarter turn, which the final check depends on.
        for (std::size_t k = 0; k < c.times.size(); ++k)
            turns.insert(turns.end(), {0, k % 2 ? 0.7071f : 0.0f, 0, k % 2 ? 0.7071f : 1.0f});
        const int input = w.floats(c.times, "SCALAR"), output = w.floats(turns, "VEC4");
        w.add("animations", {{"name", "Turn"},
                             {"samplers", {{{"input", input}, {"output", output}}}},
                             {"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "rotation"}}}}}}});
        const auto model = read(std::string(c.name) + ".gltf", w.text());
        ASSERT_TRUE(model) << c.name << ": " << error;
        const AnimationClip clip = toClip(*model, model->animations.at(0));
        // A rotation becomes one curve whose keys hold Euler angles, not four curves for the
        // quaternion's parts.
        ASSERT_EQ(clip.curves.size(), 1u);
        EXPECT_EQ(clip.curves[0].keys.size(), c.keys) << c.name;
        // The file turns +90 degrees about Y; mirroring X reverses that to -90.
        EXPECT_NEAR(clip.curves[0].keys.back().value.y, -90.0f, 0.5f)
            << c.name << ": ends a quarter turn round, mirrored";
    }
}

// The parser walks extras recursively: nesting past any stack is refused in either container.
TEST_F(GltfReaderFixture, ExtrasNestedPastAnyStackAreRefusedInEitherContainer) {
    GltfWriter w = stripQuad();
    // A placeholder to be replaced in the finished text, so the test never has to build or write
    // out such deep JSON itself.
    w.doc["nodes"][0]["extras"] = "deep";
    std::string text = w.text();
    // The 6 covers the word with both quotes. 100,000 opening brackets and as many closing ones
    // are well-formed JSON, so depth is the only ground for refusal.
    text.replace(text.find("\"deep\""), 6, std::string(100000, '[') + std::string(100000, ']'));
    // A binary container put together by hand around the same text: magic, version 2, total
    // length, then one chunk with its length and type.
    std::string glb = "glTF";
    auto word = [&](std::uint32_t v) { glb.append(reinterpret_cast<const char*>(&v), 4); };
    word(2);
    // 20 bytes come before the text: a 12-byte file header and an 8-byte chunk header.
    word(static_cast<std::uint32_t>(20 + text.size()));
    word(static_cast<std::uint32_t>(text.size()));
    // The chunk type that marks JSON; in little-endian order its bytes spell that word.
    word(0x4E4F534A);
    glb += text;
    for (const auto& [name, bytes] : {std::pair{"deep.gltf", text}, std::pair{"deep.glb", glb}}) {
        EXPECT_FALSE(read(name, bytes)) << name;
        // The whole message is compared, so both containers must stop at the same check.
        EXPECT_EQ(error, "malformed JSON: arrays and objects nest deeper than 256 levels") << name;
    }
}

// A model's buffers and images come only from plain files beside it: reading a pipe would wait
// for ever, and a folder's size is no size.
TEST_F(GltfReaderFixture, BuffersAndImagesAreReadOnlyFromPlainFilesBesideTheModel) {
    const fs::path models = dir / "models";
    // This file does exist one folder up, so the refusal must come from its name and not from its
    // absence.
    std::ofstream(dir / "outside.bin") << "1234";
    // Nobody writes to this pipe, so opening it to read would hang the test; the kind of file has
    // to be checked first.
    ASSERT_EQ(::mkfifo((models / "pipe.bin").c_str(), 0600), 0);
    fs::create_directories(models / "folder.bin");
    // Points the quad's first buffer at another name and leaves the rest of the document valid.
    auto bufferAt = [](const std::string& uri) {
        json doc = json::parse(stripQuad().text());
        doc["buffers"][0]["uri"] = uri;
        return doc.dump();
    };
    GltfWriter pictured = stripQuad();
    pictured.doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
    pictured.add("images", {{"uri", "pipe.bin"}});
    pictured.add("textures", {{"source", 0}});
    // The folder passes the naming rule but is no regular file. For an image, the message names
    // the image and the file instead.
    const std::pair<std::string, std::string> cases[] = {
        {bufferAt("../outside.bin"), "only a file beside the model can be named"},
        {bufferAt("pipe.bin"), "it is not a regular file"},
        {bufferAt("folder.bin"), "it is not a regular file"},
        {pictured.text(), "image 0: 'pipe.bin' cannot be read"},
    };
    for (const auto& [text, fault] : cases) {
        EXPECT_FALSE(read("named.gltf", text)) << fault;
        EXPECT_NE(error.find(fault), std::string::npos) << error;
    }
}

// Nodes that draw one mesh share its primitives, however many there are, and each is drawn.
TEST_F(GltfReaderFixture, AMeshManyNodesDrawIsReadOnceAndDrawnByEach) {
    GltfWriter w = stripQuad();
    // Both new nodes hang under the quad, which draws the mesh too, so three nodes share mesh 0.
    w.doc["nodes"][0]["children"] = {1, 2};
    w.add("nodes", {{"name", "Left"}, {"mesh", 0}, {"translation", {-2, 0, 0}}});
    w.add("nodes", {{"name", "Right"}, {"mesh", 0}, {"translation", {2, 0, 0}}});
    const auto model = read("three.gltf", w.text());
    ASSERT_TRUE(model) << error;
    EXPECT_EQ(model->primitives.size(), 1u);
    for (const ModelNode& node : model->nodes)
        EXPECT_EQ(node.primitives, std::vector<int>{0}) << node.name;
    // Two triangles in the one shared primitive, drawn by three nodes, make 6.
    EXPECT_EQ(model->triangleCount(), 6u) << "the quad's two triangles count for each node";
    t.load({{"objects",
             {{{"id", "eye"}, {"position", {0, 0.5f, -8}}, {"components", {{{"type", "Camera"}, {"main", true}}}}},
              {{"id", "quads"}, {"components", {{{"type", "ModelRenderer"}, {"model", "three.gltf"}}}}}}}});
    ViewBuilder views(t.world);
    // The eye stands 8 units back, with all three quads in view, so sharing a primitive must not
    // merge their items.
    EXPECT_EQ(views.build(640, 360).items.size(), 3u);
}

// A quad whose node a clip "Wave" moves up by one unit over a second.
GltfWriter wavingQuad() {
    GltfWriter w = stripQuad();
    const int times = w.floats({0, 1}, "SCALAR");
    const int values = w.floats({0, 0, 0, 0, 1, 0}, "VEC3");
    w.add("animations", {{"name", "Wave"},
                         {"samplers", {{{"input", times}, {"output", values}}}},
                         {"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}}}}});
    return w;
}

TEST_F(GltfReaderFixture, TheDefaultClipMayBeOneOfTheModelsOwnWhicheverComponentComesFirst) {
    write("wave.gltf", wavingQuad().text());
    const json clips = {{"type", "ClipAnimation"}, {"defaultClip", "Wave"}, {"playOnCreate", true}};
    const json renderer = {{"type", "ModelRenderer"}, {"model", "wave.gltf"}};
    // In one order the clip component comes before the renderer that brings the model's clips. The
    // default clip must be found either way.
    for (const json& components : {json{clips, renderer}, json{renderer, clips}}) {
        log::clear();
        t.load({{"objects", {{{"id", "flag"}, {"components", components}}}}});
        const ClipAnimation& animation = *t.object("flag").getComponent<ClipAnimation>();
        // Asked straight after loading, before any frame has run.
        EXPECT_EQ(animation.playingClip(), "Wave") << components.dump();
        t.run(0.5f);
        // Half a second into a clip that rises one unit in a second.
        EXPECT_NEAR(t.object("flag").find("Quad")->localPosition.y, 0.5f, 0.05f);
        EXPECT_FALSE(logged(log::Level::Warning, "no clip"));
    }
}

TEST_F(GltfReaderFixture, AWrongClipNameIsALoadErrorListingTheClipsThereAre) {
    write("wave.gltf", wavingQuad().text());
    // Collects the load errors, so the test can insist on exactly one line for one mistake.
    DataErrors found;
    SceneLoader loader(t.world, [](std::string_view, std::string&) { return nullptr; });
    const auto loaded = loader.loadJson({{"objects",
                                          {{{"id", "flag"},
                                            {"components",
                                             {{{"type", "ClipAnimation"}, {"defaultClip", "Wav"}},
                                              {{"type", "ModelRenderer"}, {"model", "wave.gltf"}}}}}}}},
                                        "test scene", found);
    EXPECT_FALSE(loaded);
    ASSERT_EQ(found.lines().size(), 1u);
    EXPECT_NE(found.lines()[0].find("no clip 'Wav' is declared or in the model (there are 'Wave')"), std::string::npos)
        << found.lines()[0];
}

// A bar one unit tall on two joints: its lower corners follow "Root", its upper ones "Tip",
// which sits one unit up. A clip "Bend" turns the tip a quarter about Z over a second.
GltfWriter skinnedBar() {
    // Accessors are made in the order positions, joints, weights, inverse bind matrices, and the
    // tests of damaged skins edit number 3 on that account.
    GltfWriter w;
    const int positions = w.floats({0, 0, 0, 0.2f, 0, 0, 0, 1, 0, 0.2f, 1, 0}, "VEC3");
    const int joints = w.bytes({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4");
    // Corner 2 is shared half and half between the two joints, and corner 3 follows "Tip" alone,
    // so corner 3 is the one with an easily predicted pose.
    const int weights = w.floats({1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0}, "VEC4");
    // Two column-major matrices: the identity for "Root", and a move of -1 along Y that takes away
    // the height of "Tip" in the bind pose.
    const int inverseBind = w.floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0,  0, 1, //
                                      1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1},
                                     "MAT4");
    w.add("meshes",
          {{"primitives",
            {{{"attributes", {{"POSITION", positions}, {"JOINTS_0", joints}, {"WEIGHTS_0", weights}}}, {"mode", 5}}}}});
    w.add("nodes", {{"name", "Root"}, {"children", {1}}});
    w.add("nodes", {{"name", "Tip"}, {"translation", {0, 1, 0}}});
    // The offset of 5 is a trap: a skinned mesh is placed by its joints, so this must not show in
    // the result.
    w.add("nodes", {{"name", "Bar"}, {"mesh", 0}, {"skin", 0}, {"translation", {5, 0, 0}}});
    w.add("skins", {{"joints", {0, 1}}, {"inverseBindMatrices", inverseBind}});
    w.doc["scenes"] = {{{"nodes", {0, 2}}}};
    const int times = w.floats({0, 1}, "SCALAR");
    // Sine and cosine of 45 degrees, half the angle of a quarter turn, as a quaternion needs.
    const float h = std::sqrt(0.5f);
    const int turns = w.floats({0, 0, 0, 1, 0, 0, h, h}, "VEC4");
    w.add("animations", {{"name", "Bend"},
                         {"samplers", {{{"input", times}, {"output", turns}}}},
                         {"channels", {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "rotation"}}}}}}});
    return w;
}

// A vertex as the mesh shader places it.
math::Vec3 gltfSkinned(const ModelVertex& v, const std::vector<glm::mat4>& joints) {
    // Blends the four joint matrices by weight and moves the position once with the sum. No
    // inverse bind step appears here, so the matrices in the draw item must already include it.
    glm::mat4 skin(0.0f);
    for (int k = 0; k < 4; ++k)
        skin += joints[static_cast<std::size_t>(v.joints[k])] * v.weights[k];
    return math::Vec3(skin * math::Vec4(v.position, 1.0f));
}

TEST_F(GltfReaderFixture, ASkinnedMeshFollowsItsJointsWhichArePartsLikeAnyNode) {
    write("bar.glb", skinnedBar().binary());
    t.load({{"objects",
             {{{"id", "eye"}, {"position", {0, 1, -6}}, {"components", {{{"type", "Camera"}, {"main", true}}}}},
              {{"id", "bar"},
               {"components", {{{"type", "ClipAnimation"}}, {{"type", "ModelRenderer"}, {"model", "bar.glb"}}}}}}}});
    const ModelRenderer& renderer = *t.object("bar").getComponent<ModelRenderer>();
    // The model comes from the renderer and not from the reader, so the vertices checked are those
    // of the item drawn.
    const Model& model = *renderer.loaded();
    ASSERT_EQ(model.skins.size(), 1u);
    EXPECT_EQ(model.primitives[0].vertices[2].weights, math::Vec4(0.5f, 0.5f, 0, 0));
    GameObject* tip = t.object("bar").find("Root/Tip");
    ASSERT_NE(tip, nullptr) << "a joint is a part a script can hang a prop on";

    ViewBuilder views(t.world);
    // Copied out, as the view that build returns is gone after the statement.
    DrawItem rest = views.build(640, 360).items.at(0);
    ASSERT_TRUE(rest.joints);
    EXPECT_EQ(rest.model, glm::mat4(1.0f)) << "the skinned mesh's own node does not move it";
    const ModelPrimitive& bar = model.primitives[0];
    // Corner 3 is (0.2, 1, 0) in the file and (-0.2, 1, 0) once mirrored.
    EXPECT_NEAR(glm::distance(gltfSkinned(bar.vertices[3], *rest.joints), math::Vec3(-0.2f, 1, 0)), 0.0f, 1e-5f)
        << "at rest it stands where it was bound";

    t.object("bar").getComponent<ClipAnimation>()->play("Bend");
    t.run(1.0f);
    DrawItem bent = views.build(640, 360).items.at(0);
    // The tip turned a quarter about Z: its corner 0.2 across now points up.
    const math::Vec3 corner = gltfSkinned(bar.vertices[3], *bent.joints);
    // The corner lies 0.2 from the joint at height 1, so a quarter turn puts it straight above at
    // 1.2.
    EXPECT_NEAR(corner.y, 1.2f, 0.02f) << corner.x << " " << corner.y;
    EXPECT_NEAR(corner.x, 0.0f, 0.02f);
    EXPECT_NEAR(gltfSkinned(bar.vertices[0], *bent.joints).y, 0.0f, 1e-5f) << "the root's corners stay";
    EXPECT_LE(glm::distance(bent.bounds.centre, corner), bent.bounds.radius + 1e-4f) << "the bounds follow the pose";
    // An upper limit as well, so the bounds cannot satisfy the check above by being enormous.
    EXPECT_LT(bent.bounds.radius, 2.0f);
}

TEST_F(GltfReaderFixture, DamagedSkinsAreRefusedWithTheirReason) {
    auto with = [](auto change) {
        GltfWriter w = skinnedBar();
        change(w);
        return w;
    };
    struct Case {
        std::string name;
        GltfWriter file;
        std::string error;
    };
    // Each case breaks one link. With a single joint left, corner 2 is the first to name joint 1;
    // the file has three nodes, so joint node 9 does not exist, and one skin, so neither does skin
    // 4.
    const Case cases[] = {
        {"joint-number", with([](GltfWriter& w) { w.doc["skins"][0]["joints"] = {0}; }),
         "vertex 2 names joint 1; its skin has 1"},
        {"joint-node", with([](GltfWriter& w) {
             w.doc["skins"][0]["joints"] = {0, 9};
         }),
         "joint node 9 is out of range"},
        {"no-weights",
         with([](GltfWriter& w) { w.doc["meshes"][0]["primitives"][0]["attributes"].erase("WEIGHTS_0"); }),
         "a skinned primitive has no JOINTS_0 or no WEIGHTS_0"},
        {"few-matrices", with([](GltfWriter& w) { w.doc["accessors"][3]["count"] = 1; }),
         "fewer inverse bind matrices than joints"},
        {"no-skin", with([](GltfWriter& w) { w.doc["nodes"][2]["skin"] = 4; }), "node 'Bar': skin 4 is out of range"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(read(c.name + ".glb", c.file.binary())) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(GltfReaderFixture, AnAnimatorsTransitionCrossFadesTheModelsClipsOverItsDuration) {
    GltfWriter w = stripQuad();
    const int times = w.floats({0, 1}, "SCALAR");
    // Two clips that each hold one height, 0 or 2, throughout. The height seen therefore tells how
    // the two are mixed, whatever the time within either clip.
    for (float height : {0.0f, 2.0f}) {
        const int values = w.floats({0, height, 0, 0, height, 0}, "VEC3");
        w.add("animations", {{"name", height == 0.0f ? "Low" : "High"},
                             {"samplers", {{{"input", times}, {"output", values}}}},
                             {"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}}}}});
    }
    write("fade.gltf", w.text());
    t.load({{"objects",
             {{{"id", "quad"},
               {"components",
                {{{"type", "Animator"},
                  {"states", {{{"name", "Low"}}, {{"name", "High"}}}},
                  {"parameters", {{{"name", "Up"}, {"kind", "bool"}}}},
                  {"transitions",
                   {{{"from", "Low"},
                     {"to", "High"},
                     {"duration", 1.0},
                     {"conditions", {{{"parameter", "Up"}, {"is", true}}}}}}}},
                 {{"type", "ClipAnimation"}},
                 {{"type", "ModelRenderer"}, {"model", "fade.gltf"}}}}}}}});
    // Gives the animator time to settle in its first state before the parameter changes.
    t.frames(2);
    GameObject& quad = *t.object("quad").find("Quad");
    EXPECT_NEAR(quad.localPosition.y, 0.0f, 1e-4f);
    t.object("quad").getComponent<Animator>()->setBool("Up", true);
    t.run(0.5f);
    EXPECT_NEAR(quad.localPosition.y, 1.0f, 0.15f) << "halfway through the fade, halfway between the poses";
    // 1.2 seconds in all, past the fade of 1 second.
    t.run(0.7f);
    EXPECT_NEAR(quad.localPosition.y, 2.0f, 1e-4f) << "the new clip alone once the fade is over";
}

// Legs walk on the base layer while an attack on a layer masked to the torso plays over them.
TEST_F(GltfReaderFixture, AMaskedLayerPlaysAnAttackOnTheTorsoWhileTheLegsWalk) {
    GltfWriter w;
    // "Leg" and "Torso" are siblings, so a mask on "Hips/Torso" has to single out one branch under
    // the same parent.
    w.add("nodes", {{"name", "Hips"}, {"children", {1, 2}}});
    w.add("nodes", {{"name", "Leg"}});
    w.add("nodes", {{"name", "Torso"}});
    w.doc["scenes"] = {{{"nodes", {0}}}};
    const int times = w.floats({0, 1}, "SCALAR");
    const int rise = w.floats({0, 0, 0, 0, 1, 0}, "VEC3");
    const int reach = w.floats({0, 0, 0, -2, 0, 0}, "VEC3");
    // Both clips use one sampler for both parts, so a difference between leg and torso can come
    // only from the layers.
    auto moves = [](int sampler, int node) {
        return json{{"sampler", sampler}, {"target", {{"node", node}, {"path", "translation"}}}};
    };
    w.add("animations", {{"name", "Walk"},
                         {"samplers", {{{"input", times}, {"output", rise}}}},
                         {"channels", {moves(0, 1), moves(0, 2)}}});
    // The attack also moves the leg, so without the mask the leg would go sideways too.
    w.add("animations", {{"name", "Attack"},
                         {"samplers", {{{"input", times}, {"output", reach}}}},
                         {"channels", {moves(0, 1), moves(0, 2)}},
                         {"extras", {{"loop", false}}}});
    write("fighter.gltf", w.text());
    t.load(
        {{"objects",
          {{{"id", "fighter"},
            {"components",
             {{{"type", "Animator"},
               {"states",
                {{{"name", "Walk"}},
                 {{"name", "Empty"}, {"layer", 1}},
                 {{"name", "Attack"}, {"layer", 1}, {"mask", "Hips/Torso"}}}},
               {"parameters", {{{"name", "Strike"}, {"kind", "trigger"}}}},
               {"transitions", {{{"from", "Empty"}, {"to", "Attack"}, {"conditions", {{{"parameter", "Strike"}}}}}}}},
              {{"type", "ClipAnimation"}},
              {{"type", "ModelRenderer"}, {"model", "fighter.gltf"}}}}}}}});
    // Layer 1 begins in "Empty", a name no clip in the model has, so at first only the walk on the
    // base layer plays.
    t.frames(2);
    t.object("fighter").getComponent<Animator>()->setTrigger("Strike");
    t.run(0.5f);
    const GameObject& leg = *t.object("fighter").find("Hips/Leg");
    const GameObject& torso = *t.object("fighter").find("Hips/Torso");
    // Half a second of a reach to -2 in one second is -1, and mirrored +1.
    EXPECT_NEAR(torso.localPosition.x, 1.0f, 0.1f) << "the attack moves the torso (mirrored, -X is +X)";
    EXPECT_NEAR(leg.localPosition.x, 0.0f, 1e-5f) << "the mask keeps the attack off the legs";
    // The walk raises the leg by one unit a second, so it should stand near half a unit; a strike
    // that stopped the base layer would leave it lower.
    EXPECT_GT(leg.localPosition.y, 0.3f) << "which go on walking";
}

TEST_F(GltfReaderFixture, AWeightsClipOnCubicSplineKeysDrivesTheMorphsAsDrawn) {
    GltfWriter w = stripQuad();
    // The target lifts the upper two corners by one unit; the lower two have no offset.
    const int lift = w.floats({0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0}, "VEC3");
    w.doc["meshes"][0]["primitives"][0]["targets"] = {{{"POSITION", lift}}};
    // In-tangent, value, out-tangent per key: flat at 0 and at 1, so halfway is 0.5 and a
    // quarter of the way 0.15625.
    const int times = w.floats({0, 1}, "SCALAR");
    const int values = w.floats({0, 0, 0, 0, 1, 0}, "SCALAR");
    w.add("animations", {{"name", "Rise"},
                         {"samplers", {{{"input", times}, {"output", values}, {"interpolation", "CUBICSPLINE"}}}},
                         {"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "weights"}}}}}}});
    write("rise.gltf", w.text());
    t.load({{"objects",
             {{{"id", "eye"}, {"position", {0, 1, -6}}, {"components", {{{"type", "Camera"}, {"main", true}}}}},
              {{"id", "quad"},
               {"components",
                {{{"type", "ClipAnimation"}, {"defaultClip", "Rise"}, {"playOnCreate", true}},
                 {{"type", "BlendShapes"}},
                 {{"type", "ModelRenderer"}, {"model", "rise.gltf"}}}}}}}});
    t.run(0.25f);
    // With flat tangents the curve is 3t² - 2t³, which at 0.25 is 0.1875 - 0.03125 = 0.15625. The
    // component counts in percent, so 15.625; linear blending would give 25.
    EXPECT_NEAR(t.object("quad").getComponent<BlendShapes>()->weights.at(0), 15.625f, 1.0f) << "eased in, not linear";
    t.run(0.25f);
    ViewBuilder views(t.world);
    const DrawItem item = views.build(640, 360).items.at(0);
    ASSERT_EQ(item.morphWeights.size(), 1u);
    // The drawn item takes the weight as a fraction, not in percent: 0.5 halfway.
    EXPECT_NEAR(item.morphWeights[0], 0.5f, 0.02f);
}

// A material with the 2×1 picture as every map it names, and the quad's normals facing +Z.
GltfWriter mappedQuad(json material) {
    GltfWriter w = stripQuad(std::move(material));
    // Image and texture 0 are added in any case; whether they are used depends on the material
    // passed in.
    w.add("images", {{"uri", "data:image/png;base64," + GltfWriter::base64(encodedPicture(false))}});
    w.add("textures", {{"source", 0}});
    w.doc["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] =
        w.floats({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3");
    return w;
}

TEST_F(GltfReaderFixture, SurfaceMapsAndAlphaModesReachTheDrawnItem) {
    // What the drawn item should show: its colour's alpha, the alpha below which it is cut away,
    // and whether it is drawn as see-through.
    struct Case {
        const char* name;
        json material;
        float alpha;
        float cutoff;
        bool seeThrough;
    };
    const json half = {{"baseColorFactor", {1, 1, 1, 0.5}}};
    // Opaque ignores the factor's 0.5. Mask divides its cut-off by it: 0.5 / 0.5 = 1 and 0.2 / 0.5
    // = 0.4. Only blend passes alpha on and becomes see-through, even at a full alpha of 1.
    const Case cases[] = {
        {"opaque", {{"pbrMetallicRoughness", half}}, 1.0f, 0.0f, false},
        {"mask", {{"alphaMode", "MASK"}, {"pbrMetallicRoughness", half}}, 1.0f, 1.0f, false},
        {"mask-cutoff",
         {{"alphaMode", "MASK"}, {"alphaCutoff", 0.2}, {"pbrMetallicRoughness", half}},
         1.0f,
         0.4f,
         false},
        {"blend", {{"alphaMode", "BLEND"}}, 1.0f, 0.0f, true},
        {"blend-half", {{"alphaMode", "BLEND"}, {"pbrMetallicRoughness", half}}, 0.5f, 0.0f, true},
    };
    for (const Case& c : cases) {
        const std::string file = std::string(c.name) + ".gltf";
        write(file, mappedQuad(c.material).text());
        t.load({{"objects",
                 {{{"id", "eye"}, {"position", {0, 0, -4}}, {"components", {{{"type", "Camera"}, {"main", true}}}}},
                  {{"id", "quad"}, {"components", {{{"type", "ModelRenderer"}, {"model", file}}}}}}}});
        ViewBuilder views(t.world);
        const RenderView view = views.build(640, 360);
        ASSERT_EQ(view.items.size(), 1u) << c.name;
        const DrawItem& item = view.items[0];
        EXPECT_NEAR(item.color.w, c.alpha, 1e-5f) << c.name;
        // A masked material's own alpha of 0.5 doubles its cut-off (0.5 by default).
        EXPECT_NEAR(item.alphaCutoff, c.cutoff, 1e-5f) << c.name;
        EXPECT_EQ(item.seeThrough(), c.seeThrough) << c.name;
    }

    const auto model = read("maps.gltf", mappedQuad({{"normalTexture", {{"index", 0}, {"scale", 0.5}}},
                                                     {"occlusionTexture", {{"index", 0}, {"strength", 0.25}}},
                                                     {"emissiveTexture", {{"index", 0}}},
                                                     {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}})
                                             .text());
    ASSERT_TRUE(model) << error;
    const ModelMaterial& m = model->materials[0];
    // Base colour and emission share one decoded copy, normal and occlusion another marked linear,
    // so one source picture yields two images and not four.
    ASSERT_EQ(model->images.size(), 2u) << "one picture read as colour and as measures is kept both ways";
    EXPECT_EQ(m.image, m.emissionMap);
    EXPECT_FALSE(model->images[static_cast<std::size_t>(m.image)].linear);
    EXPECT_EQ(m.normalMap, m.occlusionMap);
    EXPECT_TRUE(model->images[static_cast<std::size_t>(m.normalMap)].linear);
    EXPECT_EQ(m.normalScale, 0.5f);
    EXPECT_EQ(m.occlusionStrength, 0.25f);

    // The file has a single texture, so number 4 must be refused for a normal map as for any other
    // use.
    EXPECT_FALSE(read("bad-normal.gltf", mappedQuad({{"normalTexture", {{"index", 4}}}}).text()));
    EXPECT_NE(error.find("texture 4 is out of range"), std::string::npos) << error;
}

TEST_F(GltfReaderFixture, TangentsFromTheFileAndOnesMadeFromTheCoordinatesAgree) {
    // The quad's U runs along +X and its V along +Y, so the picture's up (falling V) is -Y:
    // the glTF tangent is +X with its V axis on the -1 side of normal × tangent.
    const json bumpy = {{"normalTexture", {{"index", 0}}}};
    GltfWriter given = mappedQuad(bumpy);
    given.doc["meshes"][0]["primitives"][0]["attributes"]["TANGENT"] =
        given.floats({1, 0, 0, -1, 1, 0, 0, -1, 1, 0, 0, -1, 1, 0, 0, -1}, "VEC4");
    const auto fromFile = read("given.gltf", given.text());
    ASSERT_TRUE(fromFile) << error;
    const auto made = read("made.gltf", mappedQuad(bumpy).text());
    ASSERT_TRUE(made) << error;
    for (std::size_t v = 0; v < 4; ++v) {
        const math::Vec4 a = fromFile->primitives[0].vertices[v].tangent;
        const math::Vec4 b = made->primitives[0].vertices[v].tangent;
        // The file's (1, 0, 0, -1) has its X mirrored, and the sign in w flips too, because
        // mirroring reverses handedness.
        EXPECT_NEAR(glm::length(a - math::Vec4(-1, 0, 0, 1)), 0.0f, 1e-5f) << "mirrored with the model, vertex " << v;
        EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-5f) << "vertex " << v;
    }
    // Zero marks vertices without a tangent.
    EXPECT_EQ(read("plain.gltf", mappedQuad(json::object()).text())->primitives[0].vertices[0].tangent,
              math::Vec4(0.0f))
        << "no normal map, no tangents";

    // Coordinates that do not move across a triangle still give a tangent square to the normal.
    GltfWriter flat = mappedQuad(bumpy);
    // All four corners share one coordinate, so the usual formula would divide by an area of zero.
    flat.doc["meshes"][0]["primitives"][0]["attributes"]["TEXCOORD_0"] = flat.floats({0, 0, 0, 0, 0, 0, 0, 0}, "VEC2");
    const auto still = read("still.gltf", flat.text());
    ASSERT_TRUE(still) << error;
    for (const ModelVertex& v : still->primitives[0].vertices) {
        // Any direction will do, provided it has unit length and is square to the normal; a NaN
        // would fail both checks.
        EXPECT_NEAR(glm::length(math::Vec3(v.tangent)), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(math::Vec3(v.tangent), v.normal), 0.0f, 1e-5f);
    }
}

} // namespace
} // namespace hari::test
