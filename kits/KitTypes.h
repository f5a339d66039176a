#pragma once

namespace hari::kits {

/// Registers the components of the third-person controller package and the menu kit.
void registerKitTypes();

} // namespace hari::kits
