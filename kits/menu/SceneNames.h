#pragma once

#include <string>
#include <string_view>

namespace hari {
class World;
}

namespace hari::kits {

/// True when `value`, as read from the store under `key`, names a scene of the build list.
/// Otherwise logs an error naming the key and the value: a stored name never becomes a path.
bool isBuildScene(World& world, std::string_view key, const std::string& value);

} // namespace hari::kits
