/*
 * Checks how many particles an emitter spawns, when they expire, where they go and how they look.
 * emitterScene supplies a quiet emitter below a parent called carrier, and each test turns on the
 * fields it needs, steps whole frames of an eighth of a second and then reads liveCount or the
 * floats of a batch. The last test goes through the scene loader directly to see bad settings
 * refused.
 */
#include "engine/render/ParticleEmitter.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/SceneLoader.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

namespace hari::test {
namespace {

using nlohmann::json;

// An eighth of a second is exact in binary, so rates and lifetimes land on whole frames.
constexpr float emitterStep = 0.125f;

// The defaults spawn nothing, don't move and outlast every test here, so a count depends on the
// fields a test passes. Those are merged last and replace a default of the same name.
json emitterScene(json emitter, json parentAt = json::array({0, 0, 0})) {
    json fields = {{"type", "ParticleEmitter"}, {"rate", 0}, {"lifetime", 100}, {"speed", 0}};
    fields.update(emitter);
    return {{"objects",
             {{{"id", "carrier"}, {"position", parentAt}},
              {{"id", "sparks"}, {"parent", "carrier"}, {"components", {fields}}}}}};
}

// Looks the emitter up each time and doesn't check for null, so the scene has to be loaded first.
ParticleEmitter& emitterOf(TestWorld& t) { return *t.object("sparks").getComponent<ParticleEmitter>(); }

TEST(ParticleEmitter, RatesBurstsAndDistanceSpawnTheirShareOfEachFrame) {
    struct Case {
        std::string what;
        json fields;
        float moveEachFrame;
        std::size_t live;
    };
    // Expected counts cover ten frames of 0.125 s. A rate of 8 gives one a frame; a rate of 2
    // gives a quarter a frame, 2.5 in all, of which 2 are whole. A burst every 0.25 s comes on
    // every second frame, 5 times 3. Half a unit a frame at 2 a unit gives one for each of nine
    // moves.
    const std::vector<Case> cases{
        {"eight a second for ten eighths", {{"rate", 8}}, 0.0f, 10},
        {"a fraction a frame adds up", {{"rate", 2}}, 0.0f, 2},
        {"one burst when emitting starts", {{"burstCount", 5}}, 0.0f, 5},
        {"a burst every quarter second", {{"burstCount", 3}, {"burstInterval", 0.25}}, 0.0f, 15},
        {"two a unit moved, half a unit a frame", {{"rateOverDistance", 2}}, 0.5f, 9},
        {"distance without moving", {{"rateOverDistance", 2}}, 0.0f, 0},
        {"jumps are placements, not runs", {{"rateOverDistance", 2}}, 4.0f, 0},
        {"nothing while not emitting", {{"rate", 8}, {"burstCount", 5}, {"emitting", false}}, 0.0f, 0},
        {"every shape spawns", {{"rate", 8}, {"shape", "Sphere"}, {"speed", 1}}, 0.0f, 10},
    };
    for (const Case& c : cases) {
        TestWorld t;
        t.load(emitterScene(c.fields));
        for (int i = 0; i < 10; ++i) {
            // The first round places the carrier at 0, where it already is, so ten frames contain
            // nine moves.
            t.object("carrier").setPosition({c.moveEachFrame * static_cast<float>(i), 0, 0});
            t.frames(1, emitterStep);
        }
        EXPECT_EQ(emitterOf(t).liveCount(), c.live) << c.what;
    }
}

TEST(ParticleEmitter, ParticlesExpireAtTheirLifetimeAndPlayOutAfterStop) {
    TestWorld t;
    t.load(emitterScene({{"rate", 8}, {"lifetime", 0.5}}));
    // One particle is born a frame and lives 0.5 s, or four frames, so the count levels off at 4
    // well before frame 20.
    t.frames(20, emitterStep);
    EXPECT_EQ(emitterOf(t).liveCount(), 4u) << "four frames' worth live at once";
    emitterOf(t).Stop();
    // With no new births one particle expires a frame: three frames leave 1 of the 4, and the next
    // frame ends the last.
    t.frames(3, emitterStep);
    EXPECT_EQ(emitterOf(t).liveCount(), 1u);
    t.frames(1, emitterStep);
    EXPECT_EQ(emitterOf(t).liveCount(), 0u);
    emitterOf(t).Play();
    emitterOf(t).Emit(2);
    EXPECT_EQ(emitterOf(t).liveCount(), 2u) << "an emit adds at once";
}

TEST(ParticleEmitter, TheCapHoldsAndTheQualityPresetScalesIt) {
    TestWorld t;
    // Full sets no particles value and leaves the cap as it is, while Low scales it by 0.25, so 40
    // becomes 10.
    ASSERT_TRUE(t.world.quality.load(json::parse(R"([{"name": "Full"}, {"name": "Low", "particles": 0.25}])"), "q"));
    t.load(emitterScene({{"rate", 1000}, {"burstCount", 500}, {"maxParticles", 40}}));
    t.frames(5, emitterStep);
    EXPECT_EQ(emitterOf(t).liveCount(), 40u);
    emitterOf(t).Emit(10);
    EXPECT_EQ(emitterOf(t).liveCount(), 40u) << "an emit keeps to the cap too";
    t.world.quality.setQualityLevel(1);
    // Empties the emitter so that the next count is built up under the new cap. A rate of 1000
    // offers 125 particles a frame, more than enough to fill it.
    emitterOf(t).Clear();
    t.frames(5, emitterStep);
    EXPECT_EQ(emitterOf(t).liveCount(), 10u);
}

// One motionless particle is spawned at x = 1, then the parent moves 5 along x. In local space the
// particle goes along to 6; in world space it remains at 1. The unchanged y of 2 shows that the
// parent's position was applied at the spawn.
TEST(ParticleEmitter, LocalParticlesMoveWithTheirParentAndWorldOnesStayBehind) {
    for (const char* space : {"Local", "World"}) {
        TestWorld t;
        t.load(emitterScene({{"space", space}, {"shape", "Point"}, {"burstCount", 1}}, {1, 2, 3}));
        t.frames(1, emitterStep);
        t.object("carrier").setPosition({6, 2, 3});
        t.frames(1, emitterStep);
        const ParticleBatch batch = emitterOf(t).batch(math::Vec3(0.0f));
        ASSERT_EQ(batch.count(), 1u) << space;
        EXPECT_FLOAT_EQ(batch.instances[0], std::string(space) == "Local" ? 6.0f : 1.0f) << space;
        EXPECT_FLOAT_EQ(batch.instances[1], 2.0f) << space;
    }
}

TEST(ParticleEmitter, GravityPullsDownAndSizeAndColourFollowTheLife) {
    TestWorld t;
    t.load(emitterScene({{"shape", "Point"},
                         {"burstCount", 1},
                         {"gravity", 1},
                         {"lifetime", 1},
                         {"startSize", 1},
                         {"endSize", 3},
                         {"startColor", {1, 0, 0, 1}},
                         {"endColor", {0, 0, 1, 0}}}));
    // The burst comes in the first frame and the four frames after it age the particle to 0.5 s,
    // half of its one-second life.
    t.frames(5, emitterStep);
    // Within an instance the test reads height at offset 1, size at 3, and red, blue and alpha at
    // 4, 6 and 7. Halfway, the size is 1 + 0.5 * (3 - 1) = 2 and each of those colour parts is
    // 0.5.
    const ParticleBatch batch = emitterOf(t).batch(math::Vec3(0.0f));
    ASSERT_EQ(batch.count(), 1u);
    EXPECT_LT(batch.instances[1], -0.5f) << "fell for half a second";
    EXPECT_NEAR(batch.instances[3], 2.0f, 1e-4f) << "halfway from its first size to its last";
    EXPECT_NEAR(batch.instances[4], 0.5f, 1e-4f);
    EXPECT_NEAR(batch.instances[6], 0.5f, 1e-4f);
    EXPECT_NEAR(batch.instances[7], 0.5f, 1e-4f);
}

// The spreads vary speed and lifetime between particles, so equal floats from two separate worlds
// show that the variation repeats exactly.
TEST(ParticleEmitter, TwoRunsOfOneSceneMakeTheSameParticlesAndTheDumpShowsTheirCount) {
    const json scene = emitterScene({{"shape", "Cone"},
                                     {"rate", 40},
                                     {"speed", 2},
                                     {"speedSpread", 0.5},
                                     {"lifetimeSpread", 0.5},
                                     {"lifetime", 1},
                                     {"blend", "Alpha"}});
    std::vector<std::vector<float>> runs;
    for (int run = 0; run < 2; ++run) {
        TestWorld t;
        t.load(scene);
        t.frames(12, emitterStep);
        runs.push_back(emitterOf(t).batch(math::Vec3(0, 0, -5)).instances);
        const ParticleEmitter& e = emitterOf(t);
        // Reads the count through the type's field table, the way a dump would, and compares it
        // with the direct call.
        const FieldInfo* live = e.type().field("live");
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(live->write(e), json(e.liveCount()));
    }
    // Without this, two runs that spawned nothing would pass as equal.
    EXPECT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(ParticleEmitter, AnEmitterWithoutLifeOrWithANegativeCapIsRefused) {
    // Each object holds a single key, so the first key is the name of the bad field, and the error
    // is checked for it below.
    for (const json& fields : {json{{"lifetime", 0}}, json{{"maxParticles", -1}}}) {
        TestWorld t;
        DataErrors found;
        // The loader needs a way to find templates, but this scene uses none, so the lookup just
        // reports a failure.
        SceneLoader loader(t.world, [](std::string_view, std::string& error) -> GameObject* {
            error = "no templates here";
            return nullptr;
        });
        EXPECT_FALSE(loader.loadJson(emitterScene(fields), "Sparks.json", found)) << fields;
        // Guards against calling front on an empty list; the checks below then fail with a message
        // instead.
        const std::string first = found.lines().empty() ? "" : found.lines().front();
        EXPECT_NE(first.find("object 'sparks'"), std::string::npos) << first;
        EXPECT_NE(first.find(fields.begin().key()), std::string::npos) << first;
    }
}

} // namespace
} // namespace hari::test
