#pragma once

namespace hari::progression {

/// Registers the level, experience and money components.
void registerProgressionTypes();

} // namespace hari::progression
