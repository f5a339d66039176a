/*
 * Runs the model budget check on a small folder built on disk and compares the faults it returns,
 * word for word, with those expected. The fixture writes a model, its vertex data and its colour
 * map before each test; a test then adds a budget table, or leaves it out, and collects the faults
 * as one string. The last test runs the same check on the models in the source tree.
 */
#include "app/ModelBudgets.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <unistd.h>

#include <fstream>
#include <vector>

namespace fs = std::filesystem;
using hari::app::checkModelBudgets;

namespace {

// A models folder holding one triangle with a colour map of the given size beside it.
class ModelBudgetsTest : public ::testing::Test {
protected:
    // The process id keeps runs at the same time apart, and the first removal clears what an
    // earlier process with that id may have left. Each stream is a temporary, closed at the end of
    // its statement, so the files are complete before a check reads them.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hari-budgets-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Three corners of three 4-byte floats make the 36 bytes that the buffer and its view
        // declare below.
        const float corners[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        std::ofstream(dir / "tri.bin", std::ios::binary).write(reinterpret_cast<const char*>(corners), sizeof corners);
        std::ofstream(dir / "Tri.gltf") << R"({"asset": {"version": "2.0"},
            "buffers": [{"uri": "tri.bin", "byteLength": 36}],
            "bufferViews": [{"buffer": 0, "byteLength": 36}],
            "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
            "images": [{"uri": "map.png"}], "textures": [{"source": 0}],
            "materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],
            "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
            "nodes": [{"mesh": 0}], "scenes": [{"nodes": [0]}]})";
        colourMap(64);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Only the width varies; the height stays 4, with 4 bytes a pixel. A side of 64 needs 64 * 4 *
    // 4 = 1024 bytes in rows of 256.
    void colourMap(int side) {
        const std::vector<unsigned char> pixels(static_cast<std::size_t>(side) * 4 * 4, 200);
        stbi_write_png((dir / "map.png").c_str(), side, 4, 4, pixels.data(), side * 4);
    }
    void table(const std::string& text) { std::ofstream(dir / "budgets.json") << text; }
    // One string holds the wording, order and number of the faults, so a single comparison covers
    // all three; empty means none.
    std::string faults() {
        std::string all;
        for (const std::string& e : checkModelBudgets(dir))
            all += e + "\n";
        return all;
    }

    fs::path dir;
};

TEST_F(ModelBudgetsTest, HoldsEachModelToTheLimitsOfItsKind) {
    struct Case {
        const char* table;
        const char* fault; // empty: the model keeps its budget
    };
    // Limits are inclusive: one triangle passes a limit of 1 and fails 0. A limit left out is not
    // checked. A kind with a bad limit is dropped, so the model using it reports a second fault.
    const Case cases[] = {
        {R"({"kinds": {"prop": {"triangles": 1, "textures": 1, "textureSize": 64}}, "models": {"Tri.gltf": "prop"}})",
         ""},
        {R"({"kinds": {"prop": {"triangles": 0}}, "models": {"Tri.gltf": "prop"}})",
         "assets/models/Tri.gltf: 1 triangles, over the prop budget of 0\n"},
        {R"({"kinds": {"prop": {"triangles": 5, "textures": 0}}, "models": {"Tri.gltf": "prop"}})",
         "assets/models/Tri.gltf: 1 textures, over the prop budget of 0\n"},
        {R"({"kinds": {"prop": {"triangles": 5, "textureSize": 32}}, "models": {"Tri.gltf": "prop"}})",
         "assets/models/Tri.gltf: colour map 0 is 64x4, over the prop budget of 32 a side\n"},
        {R"({"kinds": {"prop": {"triangles": 5}}, "models": {}})",
         "assets/models/Tri.gltf: has no budget kind in budgets.json\n"},
        {R"({"kinds": {"prop": {"triangles": 5}}, "models": {"Tri.gltf": "hero"}})",
         "assets/models/Tri.gltf: budget kind 'hero' is not in budgets.json's 'kinds'\n"},
        {R"({"kinds": {"prop": {"triangles": 5}}, "models": {"Tri.gltf": "prop", "Gone.glb": "prop"}})",
         "assets/models/budgets.json: 'Gone.glb' is not a model in the folder\n"},
        {R"({"kinds": {"prop": {"triangles": -1}}, "models": {"Tri.gltf": "prop"}})",
         "assets/models/budgets.json: kind 'prop': 'triangles' must be a whole number, 0 or more\n"
         "assets/models/Tri.gltf: budget kind 'prop' is not in budgets.json's 'kinds'\n"},
        {"[1, 2]", "assets/models/budgets.json: not a JSON object\n"},
    };
    for (const Case& c : cases) {
        table(c.table);
        EXPECT_EQ(faults(), c.fault) << c.table;
    }
}

// The check reads every model in the folder, so one no scene names yet is reported too.
TEST_F(ModelBudgetsTest, AModelTheReaderRefusesIsAFaultNamingItsFile) {
    // Both models have a valid kind in the table, so the refused version is the only fault left to
    // report.
    std::ofstream(dir / "Old.gltf") << R"({"asset": {"version": "1.0"}, "nodes": [{}]})";
    table(R"({"kinds": {"prop": {"triangles": 5}}, "models": {"Tri.gltf": "prop", "Old.gltf": "prop"}})");
    EXPECT_EQ(faults(), "assets/models/Old.gltf: asset version \"1.0\" is not glTF 2.0\n");
}

// SetUp writes no budgets.json, so the triangle is there but nothing limits it.
TEST_F(ModelBudgetsTest, AFolderWithoutATableHasNoBudgets) { EXPECT_EQ(faults(), ""); }

TEST_F(ModelBudgetsTest, BundledModelsKeepTheirBudgets) {
    EXPECT_EQ(checkModelBudgets(fs::path(HARI_SOURCE_DIR) / "assets" / "models"), std::vector<std::string>{});
}

} // namespace
