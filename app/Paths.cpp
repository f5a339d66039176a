/*
 * Locates the game's files and the folder for stored data, trying places in a fixed order and
 * taking the first that fits.
 */
#include "app/Paths.h"

#include <cstdlib>
#include <system_error>

namespace hari::app {

namespace {

bool holdsGameData(const std::filesystem::path& folder) {
    // With an error_code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code error;
    return std::filesystem::exists(folder / "scenes" / "build.json", error) &&
           std::filesystem::exists(folder / "assets", error);
}

/// Where an installed game keeps its data: share/hari beside the folder of the executable.
std::filesystem::path installedData() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // For /opt/game/bin/hari this gives /opt/game/share/hari; the path is empty when the link
    // cannot be read.
    return error ? std::filesystem::path() : self.parent_path().parent_path() / "share" / "hari";
}

} // namespace

std::filesystem::path resourceRoot() {
    std::filesystem::path here = std::filesystem::current_path();
    if (holdsGameData(here))
        return here;
    if (std::filesystem::path installed = installedData(); !installed.empty() && holdsGameData(installed))
        return installed;
    return HARI_SOURCE_DIR;
}

std::filesystem::path defaultDataDir() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "hari";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "hari";
    return std::filesystem::current_path() / ".hari-data";
}

} // namespace hari::app
