#pragma once

namespace hari::world {

/// Registers the door, ghost, mover and trigger-volume components.
void registerWorldTypes();

} // namespace hari::world
