#pragma once

namespace hari::game {

/// Registers every game component type, and those of the kits the game builds on, with the
/// type registry.
void registerGameTypes();

} // namespace hari::game
