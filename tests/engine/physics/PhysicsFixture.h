#pragma once

#include "support/TestWorld.h"

#include "engine/core/Time.h"
#include "engine/physics/CapsuleHitListener.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace hari::test {

/// Writes every trigger and collision call its object receives into a shared journal as
/// "receiver: enter other", and keeps the collisions.
class ContactJournal final : public Component {
public:
    std::vector<std::string>* lines = nullptr;
    std::vector<Collision> collisions;

    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(Collision& collision) override {
        collisions.push_back(collision);
        note("collide", *collision.collider);
    }

private:
    void note(const char* what, const Collider& other) {
        lines->push_back(gameObject().name + ": " + what + " " + other.gameObject().name);
    }
};

/// Keeps every hit the character capsule on its object reports.
class HitLog final : public Component, public CapsuleHitListener {
public:
    std::vector<CapsuleHit> hits;
    std::vector<std::string> names;

    void onCapsuleHit(const CapsuleHit& hit) override {
        hits.push_back(hit);
        names.push_back(hit.gameObject->name);
    }
};

/// A world whose objects are built in code, each with a ContactJournal, stepped one physics
/// step per frame.
struct PhysicsScene {
    TestWorld t;
    std::vector<std::string> journal;

    GameObject& object(const std::string& name, const math::Vec3& position = math::Vec3(0.0f)) {
        GameObject& o = t.world.createObject(name);
        o.setPosition(position);
        o.addComponent<ContactJournal>().lines = &journal;
        return o;
    }

    BoxCollider& box(const std::string& name, const math::Vec3& position, const math::Vec3& size,
                     bool trigger = false) {
        auto& box = object(name, position).addComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }

    SphereCollider& sphere(const std::string& name, const math::Vec3& position, float radius = 0.5f) {
        auto& sphere = object(name, position).addComponent<SphereCollider>();
        sphere.radius = radius;
        return sphere;
    }

    PhysicsBody& body(GameObject& o, bool kinematic) {
        auto& body = o.addComponent<PhysicsBody>();
        body.isKinematic = kinematic;
        return body;
    }

    PhysicsWorld& physics() { return t.world.physics(); }

    /// Runs `n` frames of exactly one physics step each.
    void steps(int n) { t.frames(n, Time::fixedDeltaTime); }
};

/// The load errors a scene gives in a fresh world, as "physics.json: object ..., field ...".
inline std::vector<std::string> physicsLoadErrors(const nlohmann::json& scene) {
    TestWorld t;
    DataErrors found;
    SceneLoader loader(t.world, [](std::string_view, std::string& error) -> GameObject* {
        error = "no templates here";
        return nullptr;
    });
    loader.loadJson(scene, "physics.json", found);
    const std::vector<std::string> errors = found.lines();
    return errors;
}

} // namespace hari::test
