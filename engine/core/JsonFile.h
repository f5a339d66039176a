#pragma once

#include "engine/core/DataErrors.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hari {

/// The deepest nesting of arrays and objects a JSON file may have: deeper than any data the
/// engine reads, shallow enough for the recursive readers and dumps that walk it.
inline constexpr int maxJsonDepth = 256;

/// The deepest nesting of arrays and objects in JSON `text`, strings skipped; for readers of
/// formats that hold JSON (a model's) to refuse what their parsers would recurse through.
int jsonNesting(std::string_view text);

/// True when `path` names something other than a file or folder (a pipe, a device), whose
/// reading could wait for ever.
bool isSpecialFile(const std::filesystem::path& path);

/// Text as an error line quotes it: cut short past a few dozen characters, so a name thousands
/// of characters long read from a file keeps its line readable.
std::string briefText(std::string_view text);

/// A value as an error line quotes it: a plain value as JSON, cut short past a few dozen
/// characters; an array or object by its kind, however large or deep it is.
std::string briefJson(const nlohmann::json& value);

/// Parses a JSON file; on failure returns nothing and adds the reason to `errors` ("cannot be
/// read", "is not a regular file", or "malformed JSON: ..." for text that is not JSON, nests
/// deeper than maxJsonDepth or holds a number no double can carry).
std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file, DataErrors& errors);
/// Parses JSON text already read from `source`, with the errors readJsonFile adds.
std::optional<nlohmann::json> parseJsonText(std::string_view text, const std::string& source, DataErrors& errors);

} // namespace hari
