#pragma once

namespace hari::game {

/// Registers every game component type with the type registry.
void registerGameTypes();

} // namespace hari::game
