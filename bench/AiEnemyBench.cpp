#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "game/combat/AiEnemy.h"
#include "game/combat/BulletStatus.h"
#include "game/combat/Status.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace {

constexpr int enemyCount = 50;
constexpr float ringRadius = 12.0f;
constexpr float frameDelta = 1.0f / 60.0f;

double secondsOf(auto&& work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// The enemies' hit volume, held outside the world as a template is.
std::unique_ptr<hari::GameObject> makeClaw(hari::World& world) {
    auto claw = std::make_unique<hari::GameObject>(world, "Claw");
    claw->addComponent<hari::SphereCollider>().radius = 0.8f;
    claw->addComponent<hari::PhysicsBody>().useGravity = false;
    claw->addComponent<hari::combat::BulletStatus>().duration = 0.2f;
    return claw;
}

void addCharacter(hari::GameObject& object) {
    object.addComponent<hari::combat::Status>();
    object.addComponent<hari::CharacterCapsule>().center = {0, 1, 0};
}

// A floor, a player who cannot die at the origin and 50 enemies on a ring around it, all
// within detection range.
void buildFight(hari::World& world, hari::GameObject& claw) {
    hari::GameObject& floor = world.createObject("Floor");
    floor.setPosition({0, -0.5f, 0});
    floor.localScale = {200, 1, 200};
    floor.addComponent<hari::BoxCollider>();

    hari::GameObject& player = world.createObject("Player");
    player.tag = "Player";
    addCharacter(player);
    auto& status = *player.getComponent<hari::combat::Status>();
    status.maxHealth = status.health = 1'000'000'000;

    for (int i = 0; i < enemyCount; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / enemyCount;
        hari::GameObject& enemy = world.createObject("Enemy");
        enemy.setPosition({ringRadius * std::cos(angle), 0, ringRadius * std::sin(angle)});
        addCharacter(enemy);
        hari::GameObject& hand = world.createObject("Hand", &enemy);
        hand.localPosition = {0, 1, 1};
        auto& ai = enemy.addComponent<hari::combat::AiEnemy>();
        ai.attack.attackPrefab = &claw;
        ai.attack.attackPoint = &hand;
    }
}

// One frame of 50 enemies chasing and fighting one player: searches, capsule moves, attack
// sequences, hit volumes spawned and destroyed. Measured after three seconds, once the ring
// has closed in. Target: under 1 ms.
void frameOf50FightingEnemies(benchmark::State& state) {
    hari::log::setEcho(false);
    hari::World world;
    const std::unique_ptr<hari::GameObject> claw = makeClaw(world);
    buildFight(world, *claw);
    for (int i = 0; i < 180; ++i)
        world.frame(frameDelta);

    double total = 0.0;
    for (auto _ : state) {
        const double frame = secondsOf([&] { world.frame(frameDelta); });
        total += frame;
        state.SetIterationTime(frame);
    }
    state.counters["frame_us"] = benchmark::Counter(total * 1e6, benchmark::Counter::kAvgIterations);
    int attacking = 0;
    for (const hari::combat::AiEnemy* enemy : world.findObjectsOfType<hari::combat::AiEnemy>())
        attacking += enemy->isAttacking();
    state.counters["attacking"] = attacking;
}
BENCHMARK(frameOf50FightingEnemies)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
