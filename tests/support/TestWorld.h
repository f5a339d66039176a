#pragma once

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hari::test {

/// Registers every engine and game type once, silences the stderr copy of the log and
/// clears the captured lines, so each test starts from the same place.
void prepare();

/// A world with a memory store, ready for objects built in code or loaded from JSON.
class TestWorld {
public:
    TestWorld();

    World world;

    /// Loads a scene given as JSON (the scene file format) in place of the current one;
    /// fails the test on load errors.
    void load(const nlohmann::json& scene);
    /// The object with scene id `id`; fails the test when there is none.
    GameObject& object(const std::string& id);
    /// Runs `n` frames of `dt` real seconds.
    void frames(int n, float dt = 1.0f / 60.0f);
    /// Runs frames of `dt` until at least `seconds` of real time have passed.
    void run(float seconds, float dt = 1.0f / 60.0f);
};

/// True when a captured log line at `level` contains `text`.
inline bool logged(log::Level level, const std::string& text) { return log::contains(level, text); }

} // namespace hari::test
