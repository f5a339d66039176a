#pragma once

#include "support/TestWorld.h"

#include "engine/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace hari::test {

/// A scene of one object "hero" carrying `component`, with the given children (objects whose
/// "parent" is set by the caller).
inline nlohmann::json oneObjectScene(const nlohmann::json& component,
                                     nlohmann::json children = nlohmann::json::array()) {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"id", "hero"}, {"components", nlohmann::json::array({component})}});
    for (const auto& child : children)
        objects.push_back(child);
    return {{"objects", objects}};
}

/// The load errors a scene gives in a fresh world (none when it loads).
inline std::vector<std::string> animationLoadErrors(const nlohmann::json& scene) {
    TestWorld t;
    DataErrors found;
    SceneLoader loader(t.world, [](std::string_view, std::string& error) -> GameObject* {
        error = "no templates here";
        return nullptr;
    });
    loader.loadJson(scene, "anim.json", found);
    const std::vector<std::string> errors = found.lines();
    return errors;
}

/// Every line of `lines`, one per line, for failure messages.
inline std::string joinedLines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

/// Captured warnings that contain `text`.
inline int warningsWith(const std::string& text) {
    int n = 0;
    for (const log::Entry& e : log::entries())
        if (e.level == log::Level::Warning && e.text.find(text) != std::string::npos)
            ++n;
    return n;
}

} // namespace hari::test
