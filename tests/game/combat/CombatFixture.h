#pragma once

#include "support/TestWorld.h"

#include "engine/core/Time.h"
#include "game/combat/BulletStatus.h"
#include "game/combat/Status.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace hari::test {

/// A world on the combat fixture folder, whose templates are the hit volume "Bolt" (a
/// sphere with a dynamic body, flying at 20 units per second), its hit effect "Spark" and the
/// dead body "Corpse".
struct CombatArena {
    CombatArena() { EXPECT_TRUE(t.world.scenes().setFolder(HARI_FIXTURES_DIR "/combat")); }

    /// The arena scene: the shooter "hero" at the origin, then along +z an ally tagged
    /// "Player" (z 3), an untagged crate (z 6), an enemy (z 9) and a wall (z 14).
    void loadArena() { ASSERT_TRUE(t.world.scenes().loadNow("Arena")); }

    /// A copy of template `name` placed at `position`, turned by `yaw` degrees.
    GameObject& spawn(const std::string& name, const math::Vec3& position = math::Vec3(0.0f), float yaw = 0.0f) {
        std::string error;
        GameObject* root = t.world.scenes().templateRoot(name, error);
        EXPECT_NE(root, nullptr) << error;
        return t.world.instantiate(*root, position, math::fromEuler({0.0f, yaw, 0.0f}));
    }

    /// Fires a bolt from the origin along +z as an attacker of side `side` with attack 5.
    combat::BulletStatus& fire(const std::string& side = "Player") {
        auto& bolt = *spawn("Bolt").getComponent<combat::BulletStatus>();
        bolt.Setting(5, side);
        return bolt;
    }

    combat::Status& status(const std::string& id) { return *t.object(id).getComponent<combat::Status>(); }

    /// Copies of template `name` in the world.
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& object : t.world.objects())
            n += object->name == name + "(Clone)" ? 1 : 0;
        return n;
    }

    /// The first copy of template `name`; fails the test when there is none.
    GameObject& copyOf(const std::string& name) {
        GameObject* found = t.world.find(name + "(Clone)");
        EXPECT_NE(found, nullptr) << "no copy of " << name;
        if (!found)
            throw std::runtime_error("no copy of " + name);
        return *found;
    }

    bool gone(const std::string& id) const { return t.world.findById(id) == nullptr; }

    TestWorld t;
};

} // namespace hari::test
