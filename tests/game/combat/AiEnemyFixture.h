#pragma once

#include "CombatFixture.h"

#include "engine/animation/Animator.h"
#include "game/combat/AiEnemy.h"
#include "game/events/EventFreeze.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace hari::test {

/// An animator with the parameters the enemy drives, so tests can read them back.
inline nlohmann::json enemyAnimator() {
    using nlohmann::json;
    json parameters = json::array();
    for (const auto& [name, kind] : {std::pair{"Moving", "bool"}, std::pair{"Combo", "int"},
                                     std::pair{"Attack", "trigger"}, std::pair{"Hurt", "trigger"}})
        parameters.push_back({{"name", name}, {"kind", kind}});
    return {{"type", "Animator"}, {"states", json::array({{{"name", "Idle"}}})}, {"parameters", parameters}};
}

/// A floor with its top at y = 0, the player "player" (tagged "Player", with a Status and a
/// capsule) and the enemy "enemy" at the origin facing +z, whose hand one unit ahead spawns the
/// short-lived "EnemyClaw" volume. Frames are 1/60 s.
struct EnemyArena {
    struct Options {
        math::Vec3 player{0, 0, 10};
        /// Fields of the enemy's AiEnemy; the claw and the hand unless overridden.
        nlohmann::json enemy = nlohmann::json::object();
        /// Fields of the enemy's Status.
        nlohmann::json enemyStatus = nlohmann::json::object();
        bool withPlayer = true;
        bool withHand = true;
    };

    EnemyArena() : EnemyArena(Options{}) {}

    explicit EnemyArena(Options o) {
        using nlohmann::json;
        json ai = {{"type", "AiEnemy"}};
        json attack = {{"attackPrefab", "@EnemyClaw"}};
        if (o.withHand)
            attack["attackPoint"] = "#hand";
        ai["attack"] = attack;
        ai.update(o.enemy);
        json status = o.enemyStatus;
        status["type"] = "Status";
        const json capsule = {{"type", "CharacterCapsule"}, {"center", {0, 1, 0}}};
        json objects = json::array();
        objects.push_back({{"id", "floor"},
                           {"position", {0, -0.5, 0}},
                           {"components", json::array({{{"type", "BoxCollider"}, {"size", {400, 1, 400}}}})}});
        if (o.withPlayer)
            objects.push_back({{"id", "player"},
                               {"tag", "Player"},
                               {"position", {o.player.x, o.player.y, o.player.z}},
                               {"components", json::array({{{"type", "Status"}}, capsule})}});
        objects.push_back({{"id", "enemy"}, {"components", json::array({status, capsule, enemyAnimator(), ai})}});
        if (o.withHand)
            objects.push_back({{"id", "hand"}, {"parent", "enemy"}, {"position", {0, 1, 1}}});
        a.t.load({{"objects", objects}});
    }

    TestWorld& t() { return a.t; }
    GameObject& enemyObject() { return a.t.object("enemy"); }
    combat::AiEnemy& enemy() { return *enemyObject().getComponent<combat::AiEnemy>(); }
    combat::Status& enemyStatus() { return *enemyObject().getComponent<combat::Status>(); }
    combat::Status& playerStatus() { return a.status("player"); }
    bool movingParameter() { return enemyObject().getComponent<Animator>()->getBool("Moving"); }

    /// Horizontal distance from the enemy to the player.
    float gap() {
        const math::Vec3 d = a.t.object("player").position() - enemyObject().position();
        return std::hypot(d.x, d.z);
    }

    /// Runs `seconds` frame by frame, noting the game time at which each claw first appears
    /// and every state the enemy ends a frame in.
    void watch(float seconds) {
        const double end = a.t.world.time.time + seconds;
        while (a.t.world.time.time < end - 1e-6) {
            a.t.frames(1);
            states.insert(enemy().followState);
            for (const auto& object : a.t.world.objects())
                if (object->name == "EnemyClaw(Clone)" && seen.insert(object->id).second)
                    spawnTimes.push_back(a.t.world.time.time);
        }
    }

    CombatArena a;
    std::set<std::string> seen;
    std::vector<double> spawnTimes;
    std::set<combat::AIState> states;
};

} // namespace hari::test
