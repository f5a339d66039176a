#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hari {

/// Parses a JSON file; on failure returns nothing and adds "<file>: <reason>" to `errors`
/// ("cannot be read", or "malformed JSON: ..." for text that is not JSON or holds a number no
/// double can carry).
std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file, std::vector<std::string>& errors);

} // namespace hari
