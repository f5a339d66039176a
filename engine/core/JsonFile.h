#pragma once

#include "engine/core/DataErrors.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hari {

/// Parses a JSON file; on failure returns nothing and adds the reason to `errors` ("cannot be
/// read", or "malformed JSON: ..." for text that is not JSON or holds a number no double can
/// carry).
std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file, DataErrors& errors);
/// Parses JSON text already read from `source`, with the errors readJsonFile adds.
std::optional<nlohmann::json> parseJsonText(std::string_view text, const std::string& source, DataErrors& errors);

} // namespace hari
