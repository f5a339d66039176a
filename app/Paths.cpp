#include "app/Paths.h"

#include <cstdlib>

namespace hari::app {

std::filesystem::path resourceRoot() {
    const std::filesystem::path here = std::filesystem::current_path();
    if (std::filesystem::exists(here / "scenes" / "build.json") && std::filesystem::exists(here / "assets"))
        return here;
    return HARI_SOURCE_DIR;
}

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "hari";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "hari";
    return std::filesystem::current_path() / ".hari-data";
}

} // namespace hari::app
