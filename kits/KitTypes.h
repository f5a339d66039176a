#pragma once

namespace hari::kits {

/// Registers the components of the packages the game builds on.
void registerKitTypes();

} // namespace hari::kits
