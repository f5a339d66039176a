#pragma once

#include <nlohmann/json.hpp>

namespace hari {

class World;

/// The world's state as JSON: scene, frame, time, time scale, every object with its
/// components' described fields, the preference store, the render settings and the log.
nlohmann::json dumpState(World& world);

} // namespace hari
