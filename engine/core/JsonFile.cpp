#include "engine/core/JsonFile.h"

#include <fstream>
#include <sstream>

namespace hari {

std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file, DataErrors& errors) {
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
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Parse errors and numbers beyond a double's range both mean the file is not usable JSON.
        errors.add(source, std::string("malformed JSON: ") + e.what());
        return std::nullopt;
    }
}

} // namespace hari
