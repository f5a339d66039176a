#pragma once

namespace hari {

/// Registers the engine's own component types with the type registry.
void registerEngineTypes();

} // namespace hari
