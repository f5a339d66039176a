#pragma once

namespace hari::combat {

/// Registers the fighting components: status, hit volumes, pickups and their helpers, and the
/// character motor.
void registerCombatTypes();

} // namespace hari::combat
