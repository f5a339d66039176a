/*
 * Checks how graphics presets are read from JSON, how a level picks one of them, and how the
 * presets in the game's own assets compare with each other. The first three tests feed small JSON
 * lists straight to a QualitySettings object, then look at the presets it kept and the messages it
 * logged. The last one loads the real assets folder into a test world, so an edit to the shipped
 * data can make it fail with no change in code. Messages are looked up through free log functions,
 * not through the object.
 */
#include "engine/render/QualitySettings.h"
#include "engine/dump/StateDump.h"
#include "support/TestWorld.h"

namespace hari::test {
namespace {

using nlohmann::json;

// A preset's place in this list is its level: Medium is 0, Low is 1 and High is 2. The tests below
// count on these places and on the fields left out; High, for one, gives no renderScale,
// shadowMapSize or particles, so it shows their defaults.
const json threePresets = json::parse(R"([
  {"name": "Medium", "renderScale": 1, "shadowMapSize": 1024},
  {"name": "Low", "renderScale": 0.5, "antiAliasing": 0, "shadowMapSize": 0, "pixelLights": 1, "textureFilter": "Point",
   "particles": 0.25},
  {"name": "High", "antiAliasing": 4, "shadowDistance": 120, "shadowCascades": 2, "shadowFilter": "Pcf5x5", "anisotropy": 8,
   "spotShadows": 2}
])");

TEST(QualitySettings, SelectsPresetsByIndexAndClampsTheRest) {
    struct Case {
        int index;
        int level;
        bool warned;
    };
    for (const Case& c :
         {Case{1, 1, false}, Case{2, 2, false}, Case{0, 0, false}, Case{3, 2, true}, Case{-1, 0, true}}) {
        prepare();
        QualitySettings quality;
        ASSERT_TRUE(quality.load(threePresets, "quality.json"));
        // Starting from level 1 means that a call which did nothing would be caught in the cases
        // that end at level 0 or 2.
        quality.setQualityLevel(1);
        log::clear();
        quality.setQualityLevel(c.index);
        EXPECT_EQ(quality.level(), c.level) << c.index;
        // For index 3 the text sought is "Quality level 3 is outside the presets 0 to 2; using 2".
        // Comparing the result with c.warned also proves that an index within the list logs no
        // such warning.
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
    // A shadowMapSize of 0 is how a preset turns shadows off; there is no separate switch in the
    // data.
    EXPECT_FALSE(low.shadows());
    EXPECT_EQ(low.pixelLights, 1);
    EXPECT_EQ(low.textureFilter, TextureFilter::Point);
    EXPECT_FLOAT_EQ(low.particles, 0.25f);
    const QualityPreset& high = quality.presets()[2];
    EXPECT_EQ(high.antiAliasing, 4);
    EXPECT_FLOAT_EQ(high.shadowDistance, 120.0f);
    EXPECT_FLOAT_EQ(high.renderScale, 1.0f);
    EXPECT_EQ(high.shadowCascades, 2);
    EXPECT_EQ(high.shadowFilter, ShadowFilter::Pcf5x5);
    EXPECT_EQ(high.anisotropy, 8);
    EXPECT_EQ(high.spotShadows, 2);
    // High gives no shadowMapSize, so 512 also pins the default main map at 1024.
    EXPECT_EQ(high.spotShadowMapSize(), 512) << "half the main map's side";
    EXPECT_EQ(low.spotShadows, 0) << "spot lights cast no shadows unless a preset asks";
    EXPECT_TRUE(high.shadows()) << "a preset that leaves the map size out draws shadows";
    EXPECT_FLOAT_EQ(high.particles, 1.0f) << "every particle unless a preset asks for fewer";
}

TEST(QualitySettings, ABadPresetIsLoggedWithItsIndexAndLeftOut) {
    struct Case {
        json entry;
        std::string error;
    };
    // Each entry has one mistake, and the text is only a part of the expected message. Limits are
    // tried from both sides: 1000 lies in the shadow map's range but is no power of two, while
    // 8192 is a power of two above 4096. The scale 1e39 is a valid double but too large for a
    // float.
    const Case cases[] = {
        {{{"renderScale", 1}}, "quality.json: preset [1]: expected an object with a \"name\""},
        {{{"name", "Odd"}, {"antiAliasing", 3}},
         "quality.json: preset [1], field 'antiAliasing': expected 0, 2, 4 or 8"},
        {{{"name", "Odd"}, {"renderScale", 0}}, "quality.json: preset [1], field 'renderScale': expected a positive"},
        {{{"name", "Odd"}, {"renderScale", 1e39}}, "field 'renderScale': expected a positive number of at most 2"},
        {{{"name", "Odd"}, {"shadowDistance", -3}},
         "field 'shadowDistance': expected a positive number of at most 1000"},
        {{{"name", "Odd"}, {"shadowDistance", 5000}},
         "field 'shadowDistance': expected a positive number of at most 1000"},
        {{{"name", "Odd"}, {"shadowMapSize", 1000}}, "field 'shadowMapSize': expected 0 or a power of two from 128"},
        {{{"name", "Odd"}, {"shadowMapSize", 8192}}, "field 'shadowMapSize': expected a whole number from 0 to 4096"},
        {{{"name", "Odd"}, {"shadowCascades", 0}}, "field 'shadowCascades': expected a whole number from 1 to 4"},
        {{{"name", "Odd"}, {"pixelLights", 2.5}}, "field 'pixelLights': expected a whole number from 0 to 8"},
        {{{"name", "Odd"}, {"spotShadows", 5}}, "field 'spotShadows': expected a whole number from 0 to 4"},
        {{{"name", "Odd"}, {"shadowFilter", "Soft"}}, "field 'shadowFilter': expected one of \"Hard\" \"Bilinear\""},
        {{{"name", "Odd"}, {"textureFilter", 2}}, "field 'textureFilter': expected one of \"Point\""},
        {{{"name", "Odd"}, {"particles", 1.5}}, "field 'particles': expected a number from 0 to 1"},
        {{{"name", "Odd"}, {"vsync", true}}, "quality.json: preset [1], field 'vsync': unknown field"},
        {{{"name", "Medium"}}, "quality.json: preset [1]: duplicate name 'Medium'"},
    };
    for (const Case& c : cases) {
        prepare();
        QualitySettings quality;
        // The faulty entry stands between two good ones, which is why the messages speak of preset
        // [1], and why the duplicate 'Medium' clashes with entry 0. One bad entry makes load()
        // return false, yet the good ones are still taken.
        EXPECT_FALSE(quality.load(json::array({threePresets[0], c.entry, threePresets[2]}), "quality.json"));
        EXPECT_TRUE(log::contains(log::Level::Error, c.error)) << c.entry.dump();
        // The list closes up around the rejected entry, so High moves from level 2 to level 1.
        ASSERT_EQ(quality.presets().size(), 2u) << c.entry.dump();
        EXPECT_EQ(quality.presets()[1].name, "High");
    }
    prepare();
    QualitySettings quality;
    EXPECT_FALSE(quality.load(json::array(), "quality.json"));
    EXPECT_EQ(quality.preset().name, "Default") << "an empty list keeps the presets there were";
}

// The player's low, medium and high choices select presets 2, 1 and 4; the presets rise in
// every measure in this order, each richer than the one before in at least one.
TEST(QualitySettings, TheShippedPresetsGrowRicherFromTheLowChoiceToTheHighest) {
    TestWorld t;
    ASSERT_TRUE(t.world.loadAssets(std::filesystem::path(HARI_SOURCE_DIR) / "assets"));
    const std::vector<QualityPreset>& presets = t.world.quality.presets();
    ASSERT_EQ(presets.size(), 6u);
    // Turns a preset into numbers where larger means richer. Map size times cascades counts shadow
    // texels along one side, so 2048 with one cascade equals 1024 with two. Distance and spot
    // shadows count as 0 when shadows are off, as their values then change nothing on screen. The
    // casts of the two filters need their enumerators to be declared from cheapest to richest.
    auto measures = [](const QualityPreset& p) {
        return std::vector<float>{p.renderScale,
                                  static_cast<float>(p.antiAliasing),
                                  static_cast<float>(p.shadowMapSize * p.shadowCascades),
                                  p.shadows() ? p.shadowDistance : 0.0f,
                                  static_cast<float>(p.shadowFilter),
                                  static_cast<float>(p.pixelLights),
                                  static_cast<float>(p.textureFilter),
                                  static_cast<float>(p.anisotropy),
                                  static_cast<float>(p.shadows() ? p.spotShadows : 0),
                                  p.particles};
    };
    // The values are levels and their positions give the rank, so level 2 is the cheapest and
    // level 0 comes second.
    const std::vector<int> cheapestFirst{2, 0, 1, 3, 4, 5};
    EXPECT_FALSE(presets[2].shadows()) << "the low choice draws no shadows";
    EXPECT_TRUE(presets[1].shadows()) << "the medium choice, a fresh install's, draws them";
    // Comparing neighbours is enough, since "no less than" carries along the chain. No measure may
    // fall and the two lists must differ, so at least one measure rises at each step.
    for (std::size_t k = 1; k < cheapestFirst.size(); ++k) {
        const std::vector<float> before = measures(presets[cheapestFirst[k - 1]]);
        const std::vector<float> after = measures(presets[cheapestFirst[k]]);
        for (std::size_t m = 0; m < before.size(); ++m)
            EXPECT_LE(before[m], after[m]) << "preset " << cheapestFirst[k] << ", measure " << m;
        EXPECT_NE(before, after) << "preset " << cheapestFirst[k] << " looks like the one before";
    }
    // The level is set before the scene is loaded, so the dump below would show it if loading put
    // the level back.
    t.world.quality.setQualityLevel(4);
    t.load({{"objects", json::array()}});
    const json quality = dumpState(t.world)["render"]["quality"];
    EXPECT_EQ(quality["level"], 4) << "the preset is the game's, not the scene's";
    EXPECT_EQ(quality["name"], "High");
    EXPECT_EQ(quality["antiAliasing"], 4);
    EXPECT_EQ(quality["shadowMapSize"], 2048);
    EXPECT_EQ(quality["shadowFilter"], "Pcf3x3");
    EXPECT_EQ(quality["textureFilter"], "Trilinear");
    EXPECT_EQ(quality["spotShadows"], 2);
}

} // namespace
} // namespace hari::test
