#pragma once

#include "support/TestWorld.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace hari::test {

/// An object of a switch scene: its id and whether the scene authors it active.
using Authored = std::pair<std::string, bool>;

/// A scene of plain objects and one object "switch", named "Switch", holding `component`.
inline nlohmann::json switchScene(const std::vector<Authored>& objects, const nlohmann::json& component) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, active] : objects)
        list.push_back({{"id", id}, {"active", active}});
    list.push_back({{"id", "switch"}, {"name", "Switch"}, {"components", {component}}});
    return {{"objects", list}};
}

/// Own active flags of `ids`, in order.
inline std::vector<bool> activeStates(TestWorld& t, const std::vector<std::string>& ids) {
    std::vector<bool> states;
    for (const std::string& id : ids)
        states.push_back(t.object(id).activeSelf());
    return states;
}

/// Ids of `objects`, in order.
inline std::vector<std::string> idsOf(const std::vector<Authored>& objects) {
    std::vector<std::string> ids;
    for (const Authored& o : objects)
        ids.push_back(o.first);
    return ids;
}

/// Lines captured at `level` whose whole text is `text`.
inline int loggedExactly(log::Level level, const std::string& text) {
    const auto& lines = log::entries();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const log::Entry& e) { return e.level == level && e.text == text; }));
}

/// Lines captured at `level`.
inline int loggedAt(log::Level level) {
    const auto& lines = log::entries();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const log::Entry& e) { return e.level == level; }));
}

} // namespace hari::test
