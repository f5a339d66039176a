#pragma once

namespace hari::flow {

/// Registers the scene flow, menu, saving and game controller components.
void registerFlowTypes();

} // namespace hari::flow
