/*
 * Turns a file or a text into a JSON value, or into an error entry and an empty result.
 * readJsonFile screens the path, reads the whole file and hands the text to parseJsonText, which
 * measures the nesting before the parser sees it. Two helpers shorten text and values for quoting
 * in error lines.
 */
#include "engine/core/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace hari {

namespace {

/// The deepest nesting of arrays and objects in `text`, strings skipped.
int nesting(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character too, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // For {"a": [1, "]"]} this reaches 2; the bracket inside the string is not counted.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

int jsonNesting(std::string_view text) { return nesting(text); }

std::string briefText(std::string_view text) {
    constexpr std::size_t longest = 40;
    // 40 bytes pass whole; 41 become the first 40 and "...".
    return text.size() > longest ? std::string(text.substr(0, longest)) + "..." : std::string(text);
}

std::string briefJson(const nlohmann::json& value) {
    if (value.is_array())
        return "an array";
    if (value.is_object())
        return "an object";
    // The default handler throws on invalid UTF-8; replace keeps an error line from failing while
    // it is being built.
    return briefText(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool isSpecialFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A missing path gives false, so readJsonFile goes on and reports it as unreadable.
    return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
           !std::filesystem::is_directory(status);
}

std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file, DataErrors& errors) {
    // Checked before opening, as opening a pipe can itself block.
    if (isSpecialFile(file)) {
        errors.add(file.string(), "is not a regular file");
        return std::nullopt;
    }
    std::ifstream in(file);
    if (!in) {
        errors.add(file.string(), "cannot be read");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseJsonText(text.view(), file.string(), errors);
}

std::optional<nlohmann::json> parseJsonText(std::string_view text, const std::string& source, DataErrors& errors) {
    if (nesting(text) > maxJsonDepth) {
        errors.add(source,
                   "malformed JSON: arrays and objects nest deeper than " + std::to_string(maxJsonDepth) + " levels");
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Parse errors and numbers beyond a double's range both mean the file is not usable JSON.
        errors.add(source, std::string("malformed JSON: ") + e.what());
        return std::nullopt;
    }
}

} // namespace hari
