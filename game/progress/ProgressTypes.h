#pragma once

namespace hari::progress {

/// Registers the day, flag and counter components.
void registerProgressTypes();

} // namespace hari::progress
