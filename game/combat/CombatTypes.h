#pragma once

namespace hari::combat {

/// Registers the fighting components: status, hit volumes, pickups and their helpers.
void registerCombatTypes();

} // namespace hari::combat
