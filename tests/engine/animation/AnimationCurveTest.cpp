/*
 * Evaluates curves at known points and reads them from JSON, both well-formed and faulty. The
 * tests compare results with values worked out by hand and check the exact error text of a failed
 * read.
 */
#include "support/TestWorld.h"

#include "engine/animation/AnimationCurve.h"

namespace hari::test {
namespace {

// The codec's read needs a LoadContext, but curve keys refer to no objects or assets, so every
// lookup here fails.
class NoReferences final : public LoadContext {
public:
    GameObject* object(std::string_view) override { return nullptr; }
    GameObject* templateRoot(std::string_view, std::string& error) override {
        error = "none";
        return nullptr;
    }
    bool hasAsset(AssetKind, std::string_view) override { return false; }
};

TEST(AnimationCurve, BlendsBetweenKeysAndKeepsTheEndValuesOutsideThem) {
    // At 30, t is 1/3 and the blend is 2/27 - 9/27 + 27/27 = 20/27.
    const AnimationCurve flat{{{-90, 1}, {0, 1}, {90, 0}}};
    struct Case {
        float at;
        float value;
    };
    // Flat tangents: from 0 to 90 the blend is 2t^3 - 3t^2 + 1 with t = at / 90.
    for (const Case& c :
         {Case{-200, 1}, Case{-45, 1}, Case{0, 1}, Case{30, 20.0f / 27.0f}, Case{45, 0.5f}, Case{90, 0}, Case{500, 0}})
        EXPECT_NEAR(flat.evaluate(c.at), c.value, 1e-6f) << c.at;
    // The chord from (0, 0) to (2, 2) has slope 1, the same as the tangents.
    const AnimationCurve line{{{0, 0, 1, 1}, {2, 2, 1, 1}}};
    EXPECT_NEAR(line.evaluate(0.5f), 0.5f, 1e-6f) << "tangents matching the chord give a straight line";
    // A curve without keys gives 0, and one with a single key gives its value at any time.
    EXPECT_EQ(AnimationCurve{}.evaluate(3), 0.0f);
    EXPECT_EQ((AnimationCurve{{{1, 7}}}).evaluate(-3), 7.0f);
}

TEST(AnimationCurve, ReadsKeysInTimeOrderAndNamesTheFaultyKey) {
    NoReferences context;
    AnimationCurve curve;
    ASSERT_EQ(FieldCodec<AnimationCurve>::read(nlohmann::json::parse(R"([{"time": 0, "value": 1},
        {"time": 2, "value": 3, "inTangent": 0.5}])"),
                                               curve, context),
              "");
    EXPECT_EQ(curve.keys.size(), 2u);
    EXPECT_EQ(curve.keys[1].inTangent, 0.5f);
    EXPECT_EQ(FieldCodec<AnimationCurve>::write(curve)[1]["value"], 3.0f);
    struct Case {
        const char* json;
        const char* error;
    };
    for (const Case& c :
         {Case{R"({"time": 0})", "expected an array of keys"},
          Case{R"([{"time": 0, "value": 1}, {"time": 0, "value": 2}])", "key 1: times must increase from key to key"},
          Case{R"([{"value": 1}])", "key 0: missing \"time\""},
          Case{R"([{"time": 0, "value": 1, "weight": 2}])", "key 0: unknown field 'weight'"}}) {
        // Reading into a copy lets the test see whether a failed read has altered it.
        AnimationCurve kept = curve;
        EXPECT_EQ(FieldCodec<AnimationCurve>::read(nlohmann::json::parse(c.json), kept, context), c.error) << c.json;
        EXPECT_EQ(kept, curve) << "a faulty curve changes nothing";
    }
}

} // namespace
} // namespace hari::test
