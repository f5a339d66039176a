#pragma once

#include <string_view>

namespace hari {

/// True for a name that stays inside its folder: not empty, no slashes, no "..", no leading dot.
/// Names read from data (scene names, template and asset names) must pass it before they
/// become part of a path.
inline bool isPlainName(std::string_view name) {
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

} // namespace hari
