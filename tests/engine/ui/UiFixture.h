#pragma once

#include "support/TestWorld.h"

#include "engine/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace hari::test {

/// The load errors a scene gives in a fresh world (none when it loads).
inline std::vector<std::string> loadErrors(const nlohmann::json& scene) {
    TestWorld t;
    t.world.assets.add(AssetKind::Sprite, "White");
    DataErrors found;
    SceneLoader loader(t.world, [](std::string_view, std::string& error) -> GameObject* {
        error = "no templates here";
        return nullptr;
    });
    loader.loadJson(scene, "ui.json", found);
    const std::vector<std::string> errors = found.lines();
    return errors;
}

/// True when one of `errors` contains `text`.
inline bool anyContains(const std::vector<std::string>& errors, const std::string& text) {
    for (const std::string& e : errors)
        if (e.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace hari::test
