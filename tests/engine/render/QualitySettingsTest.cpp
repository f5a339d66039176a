#include "engine/dump/StateDump.h"
#include "engine/render/QualitySettings.h"
#include "support/TestWorld.h"

namespace hari::test {
namespace {

using nlohmann::json;

const json threePresets = json::parse(R"([
  {"name": "Medium", "renderScale": 1, "shadows": true},
  {"name": "Low", "renderScale": 0.5, "antiAliasing": 0, "shadows": false, "lodBias": 0.3},
  {"name": "High", "antiAliasing": 4, "shadowDistance": 120}
])");

TEST(QualitySettings, SelectsPresetsByIndexAndClampsTheRest) {
    struct Case {
        int index;
        int level;
        bool warned;
    };
    for (const Case& c : {Case{1, 1, false}, Case{2, 2, false}, Case{0, 0, false}, Case{3, 2, true},
                          Case{-1, 0, true}}) {
        prepare();
        QualitySettings quality;
        ASSERT_TRUE(quality.load(threePresets, "quality.json"));
        quality.setQualityLevel(1);
        log::clear();
        quality.setQualityLevel(c.index);
        EXPECT_EQ(quality.level(), c.level) << c.index;
        EXPECT_EQ(log::contains(log::Level::Warning, "Quality level " + std::to_string(c.index) +
                                                         " is outside the presets 0 to 2; using " +
                                                         std::to_string(c.level)),
                  c.warned)
            << c.index;
    }
}

TEST(QualitySettings, PresetFieldsAndDefaults) {
    prepare();
    QualitySettings quality;
    EXPECT_EQ(quality.preset().name, "Default") << "before any file is read";
    ASSERT_TRUE(quality.load(threePresets, "quality.json"));
    ASSERT_EQ(quality.presets().size(), 3u);
    const QualityPreset& low = quality.presets()[1];
    EXPECT_FLOAT_EQ(low.renderScale, 0.5f);
    EXPECT_FALSE(low.shadows);
    EXPECT_FLOAT_EQ(low.lodBias, 0.3f);
    const QualityPreset& high = quality.presets()[2];
    EXPECT_EQ(high.antiAliasing, 4);
    EXPECT_FLOAT_EQ(high.shadowDistance, 120.0f);
    EXPECT_FLOAT_EQ(high.renderScale, 1.0f);
}

TEST(QualitySettings, ABadPresetIsLoggedWithItsIndexAndLeftOut) {
    struct Case {
        json entry;
        std::string error;
    };
    const Case cases[] = {
        {{{"renderScale", 1}}, "quality.json: preset [1]: expected an object with a \"name\""},
        {{{"name", "Odd"}, {"antiAliasing", 3}}, "quality.json: preset [1], field 'antiAliasing': expected 0, 2, 4 or 8"},
        {{{"name", "Odd"}, {"renderScale", 0}}, "quality.json: preset [1], field 'renderScale': expected a positive"},
        {{{"name", "Odd"}, {"shadows", 1}}, "quality.json: preset [1], field 'shadows': expected true or false"},
        {{{"name", "Odd"}, {"vsync", true}}, "quality.json: preset [1], field 'vsync': unknown field"},
        {{{"name", "Medium"}}, "quality.json: preset [1]: duplicate name 'Medium'"},
    };
    for (const Case& c : cases) {
        prepare();
        QualitySettings quality;
        EXPECT_FALSE(quality.load(json::array({threePresets[0], c.entry, threePresets[2]}), "quality.json"));
        EXPECT_TRUE(log::contains(log::Level::Error, c.error)) << c.entry.dump();
        ASSERT_EQ(quality.presets().size(), 2u) << c.entry.dump();
        EXPECT_EQ(quality.presets()[1].name, "High");
    }
    prepare();
    QualitySettings quality;
    EXPECT_FALSE(quality.load(json::array(), "quality.json"));
    EXPECT_EQ(quality.preset().name, "Default") << "an empty list keeps the presets there were";
}

TEST(QualitySettings, TheShippedPresetsFollowThePlatformOrderAndReachTheDump) {
    TestWorld t;
    ASSERT_TRUE(t.world.loadAssets(std::filesystem::path(HARI_SOURCE_DIR) / "assets"));
    std::vector<std::string> names;
    for (const QualityPreset& p : t.world.quality.presets())
        names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Medium", "VeryLow", "Low", "High", "VeryHigh", "Ultra"}));
    t.world.quality.setQualityLevel(4);
    t.load({{"objects", json::array()}});
    const json quality = dumpState(t.world)["render"]["quality"];
    EXPECT_EQ(quality["level"], 4) << "the preset is the game's, not the scene's";
    EXPECT_EQ(quality["name"], "VeryHigh");
    EXPECT_EQ(quality["antiAliasing"], 4);
}

} // namespace
} // namespace hari::test
