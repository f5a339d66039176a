#pragma once

#include "support/TestWorld.h"

#include "engine/core/Time.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "game/combat/CharMotor.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace hari::test {

/// Notes the messages the motor sends to its object, with the game time of each.
class MotorMessages final : public Component {
public:
    struct Note {
        std::string name;
        double time = 0.0;
    };
    std::vector<Note> notes;

    void OnJump() { note("OnJump"); }
    void OnFall() { note("OnFall"); }
    void OnLand() { note("OnLand"); }
    void OnExternalVelocity() { note("OnExternalVelocity"); }

    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const Note& n : notes)
            all.push_back(n.name);
        return all;
    }

    /// Game time of the first message `name`, or -1.
    double firstTime(const std::string& name) const {
        for (const Note& n : notes)
            if (n.name == name)
                return n.time;
        return -1.0;
    }

    static void describe(TypeBuilder<MotorMessages>& t) {
        t.operation("OnJump", &MotorMessages::OnJump)
            .operation("OnFall", &MotorMessages::OnFall)
            .operation("OnLand", &MotorMessages::OnLand)
            .operation("OnExternalVelocity", &MotorMessages::OnExternalVelocity);
    }

private:
    void note(const char* name) { notes.push_back({name, world().time.time}); }
};

/// Moves its object by `velocity` and turns it by `yawRate` degrees per second every physics
/// step. Made after the character, it moves after the motor, so the capsule's next move meets
/// the platform where its transform is.
class PlatformMover final : public Component {
public:
    math::Vec3 velocity{0.0f};
    float yawRate = 0.0f;

    void onPhysicsStep() override {
        GameObject& self = gameObject();
        self.setPosition(self.position() + velocity * Time::fixedDeltaTime);
        self.setRotation(math::angleAxis(yawRate * Time::fixedDeltaTime, math::up) * self.rotation());
    }
};

/// A world built in code for the character motor: boxes for floors, ramps and platforms, and
/// a hero two units tall whose feet are at its position. Each frame is one physics step, so
/// the motor's game time moves by exactly 0.02 s per step.
struct MotorScene {
    TestWorld t;

    BoxCollider& box(const std::string& name, const math::Vec3& centre, const math::Vec3& size,
                     const math::Quat& rotation = math::Quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        GameObject& o = t.world.createObject(name);
        o.setPosition(centre);
        o.setRotation(rotation);
        // Sized before it joins the physics world: a size set later takes effect only when the
        // world next steps, after the motor's first move.
        o.setActive(false);
        auto& collider = o.addComponent<BoxCollider>();
        collider.size = size;
        o.setActive(true);
        return collider;
    }

    /// A wide floor whose top is y = 0.
    BoxCollider& floor() { return box("floor", {0, -0.5f, 0}, {400, 1, 400}); }

    /// A ramp 40 wide and `length` long whose top rises by `degrees` along +z from the floor at
    /// z = `startZ`.
    BoxCollider& ramp(float degrees, float startZ, float length) {
        const math::Quat tilt = math::fromEuler({-degrees, 0, 0});
        return box("ramp", math::Vec3(0, 0, startZ) - tilt * math::Vec3(0, 0.25f, -length / 2), {40, 0.5f, length},
                   tilt);
    }

    /// The hero with its capsule, motor and message log, feet at `feet`.
    combat::CharMotor& hero(const math::Vec3& feet, float slopeLimit = 45.0f) {
        GameObject& o = t.world.createObject("hero");
        o.setPosition(feet);
        auto& capsule = o.addComponent<CharacterCapsule>();
        capsule.center = {0, 1, 0};
        capsule.slopeLimit = slopeLimit;
        auto& motor = o.addComponent<combat::CharMotor>();
        o.addComponent<MotorMessages>();
        return motor;
    }

    /// A kinematic platform 10 by 10 with its top at y = 0 around `top`, moved by a mover.
    PlatformMover& platform(const math::Vec3& top, const math::Vec3& velocity) {
        BoxCollider& deck = box("platform", top - math::Vec3(0, 0.25f, 0), {10, 0.5f, 10});
        deck.gameObject().addComponent<PhysicsBody>().isKinematic = true;
        auto& mover = deck.gameObject().addComponent<PlatformMover>();
        mover.velocity = velocity;
        return mover;
    }

    static MotorMessages& messages(combat::CharMotor& motor) {
        return *motor.gameObject().getComponent<MotorMessages>();
    }

    void steps(int n) { t.frames(n, Time::fixedDeltaTime); }
    /// Steps until the motor stands on ground again, at most `limit` steps; returns the steps taken.
    int stepsUntilGrounded(combat::CharMotor& motor, int limit = 500) {
        for (int i = 1; i <= limit; ++i) {
            steps(1);
            if (motor.grounded)
                return i;
        }
        return -1;
    }
};

/// Horizontal length of a vector.
inline float flatLength(const math::Vec3& v) { return std::hypot(v.x, v.z); }

} // namespace hari::test
