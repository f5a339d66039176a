#pragma once

#include "support/TestWorld.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "game/combat/CharMotor.h"
#include "game/combat/PlayerController.h"
#include "game/combat/Status.h"
#include "game/events/EventFreeze.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace hari::test {

/// A floor, a main camera behind the origin looking along +z (turned by `cameraYaw`), and the
/// player "hero" at the origin facing +z: capsule, Status, CharMotor, an animator with the
/// controller's parameters, and a PlayerController whose attack template is "Slash" (damage 7)
/// spawned at the child "hand" a unit ahead. Templates come from the combat fixture folder.
struct PlayerArena {
    struct Options {
        nlohmann::json controller = nlohmann::json::object();
        nlohmann::json status = nlohmann::json::object();
        nlohmann::json objects = nlohmann::json::array();
        math::Vec3 heroPosition{0.0f};
        float cameraYaw = 0.0f;
        bool camera = true;
    };

    PlayerArena() : PlayerArena(Options{}) {}

    explicit PlayerArena(Options options) {
        using nlohmann::json;
        EXPECT_TRUE(t.world.scenes().setFolder(HARI_FIXTURES_DIR "/combat"));
        t.world.input.loadBindings(json{{"buttons", {{"Fire1", {"left ctrl"}}, {"Jump", {"space"}}}},
                                        {"axes",
                                         {{"Horizontal", {{"negative", {"a"}}, {"positive", {"d"}}}},
                                          {"Vertical", {{"negative", {"s"}}, {"positive", {"w"}}}}}}},
                                   "test bindings");
        json controller = {{"type", "PlayerController"},
                           {"attack", {{"attackPrefab", "@Slash"}, {"attackPoint", "#hand"}}}};
        controller.update(options.controller);
        json status = {{"type", "Status"}};
        status.update(options.status);
        const math::Vec3& p = options.heroPosition;
        json objects = json::array({{{"id", "floor"},
                                     {"position", {0, -0.5, 0}},
                                     {"components", {{{"type", "BoxCollider"}, {"size", {200, 1, 200}}}}}},
                                    {{"id", "hero"},
                                     {"name", "Hero"},
                                     {"position", {p.x, p.y, p.z}},
                                     {"components",
                                      {{{"type", "CharacterCapsule"}, {"center", {0, 1, 0}}},
                                       status,
                                       {{"type", "CharMotor"}},
                                       animatorComponent(),
                                       controller}}},
                                    {{"id", "hand"}, {"parent", "hero"}, {"position", {0, 1, 1}}}});
        if (options.camera)
            objects.push_back({{"id", "camera"},
                               {"position", {0, 3, -6}},
                               {"rotation", {0, options.cameraYaw, 0}},
                               {"components", {{{"type", "Camera"}, {"main", true}}}}});
        for (const json& o : options.objects)
            objects.push_back(o);
        t.load({{"objects", objects}});
        t.frames(1);
    }

    /// Parameters the controller writes; "Jump" moves Idle to Jumped, so a raised trigger shows.
    static nlohmann::json animatorComponent() {
        using nlohmann::json;
        json parameters = json::array();
        for (const char* b : {"Midair", "Moving", "CombatMode"})
            parameters.push_back({{"name", b}, {"kind", "bool"}});
        parameters.push_back({{"name", "Combo"}, {"kind", "int"}});
        for (const char* trigger : {"Attack", "Jump"})
            parameters.push_back({{"name", trigger}, {"kind", "trigger"}});
        return {
            {"type", "Animator"},
            {"states", json::array({{{"name", "Idle"}}, {{"name", "Jumped"}}})},
            {"parameters", parameters},
            {"transitions", json::array({{{"from", "Idle"}, {"to", "Jumped"}, {"conditions", json::array({"Jump"})}}})},
            {"defaultState", "Idle"}};
    }

    GameObject& hero() { return t.object("hero"); }
    combat::PlayerController& controller() { return *hero().getComponent<combat::PlayerController>(); }
    combat::Status& status() { return *hero().getComponent<combat::Status>(); }
    combat::CharMotor& motor() { return *hero().getComponent<combat::CharMotor>(); }
    Animator& animator() { return *hero().getComponent<Animator>(); }

    /// A field of the controller as the dump shows it, private run-time state included.
    nlohmann::json field(const std::string& name) {
        const FieldInfo* info = controller().type().field(name);
        EXPECT_NE(info, nullptr) << name;
        return info ? info->write(controller()) : nlohmann::json();
    }

    void axes(float horizontal, float vertical) {
        t.world.input.setAxis("Horizontal", horizontal);
        t.world.input.setAxis("Vertical", vertical);
    }

    /// Presses Fire1 for one frame: one attack starts and the button is up again.
    void tapFire() {
        t.world.input.press("Fire1");
        t.frames(1);
        t.world.input.release("Fire1");
    }

    /// Copies of the attack template in the world.
    std::vector<GameObject*> slashes() const {
        std::vector<GameObject*> found;
        for (const auto& object : t.world.objects())
            if (object->name == "Slash(Clone)" && !object->isDestroying())
                found.push_back(object.get());
        return found;
    }

    /// Game time and combo index of each attack that starts within `seconds`.
    struct AttackStart {
        double time;
        int combo;
    };
    std::vector<AttackStart> recordAttacks(float seconds) {
        std::vector<AttackStart> starts;
        bool was = controller().onAttack;
        const int n = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < n; ++i) {
            t.frames(1);
            const bool now = controller().onAttack;
            if (now && !was)
                starts.push_back({t.world.time.time, animator().getInteger("Combo")});
            was = now;
        }
        return starts;
    }

    TestWorld t;
};

/// Distance of two points seen from above.
inline float flatDistance(const math::Vec3& a, const math::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

/// Yaw of `object` in degrees, 0 … 360.
inline float yawOf(const GameObject& object) { return object.eulerAngles().y; }

/// Difference of two angles in degrees, -180 … 180.
inline float angleBetween(float a, float b) { return std::remainder(a - b, 360.0f); }

} // namespace hari::test
