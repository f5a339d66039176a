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
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        // Parse errors and numbers beyond a double's range both mean the file is not usable JSON.
        errors.add(file.string(), std::string("malformed JSON: ") + e.what());
        return std::nullopt;
    }
}

} // namespace hari
