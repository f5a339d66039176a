#pragma once

#include <filesystem>

namespace hari::app {

/// The folder holding scenes/ and assets/: the current folder when it has them, then an
/// installed game's share/hari beside the executable's folder (bin/../share/hari), otherwise
/// the source tree the executable was built from.
std::filesystem::path resourceRoot();
/// Where the preference store lives: $XDG_DATA_HOME/hari, or ~/.local/share/hari.
std::filesystem::path defaultDataDir();

} // namespace hari::app
