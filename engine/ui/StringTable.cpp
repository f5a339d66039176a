/*
 * Keeps a table of languages, each mapping lines as written to lines shown, and translates through
 * the chosen one. Loading and adding only extend the table; choosing turns a name into an index,
 * which translate then uses for every lookup. An index below 0 means no table entry is chosen and
 * lines pass through unchanged.
 */
#include "engine/ui/StringTable.h"

#include "engine/core/DataErrors.h"
#include "engine/core/JsonFile.h"

namespace hari {

bool StringTable::load(const std::filesystem::path& file) {
    DataErrors errors;
    const std::string source = file.string();
    const std::optional<nlohmann::json> root = readJsonFile(file, errors);
    const nlohmann::json* list =
        root && root->is_object() && root->contains("languages") ? &(*root)["languages"] : nullptr;
    if (root && (!list || !list->is_array()))
        errors.add(source, "field 'languages': expected an array of languages");
    if (list && list->is_array())
        for (std::size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& entry = (*list)[i];
            const std::string where = "language [" + std::to_string(i) + "]";
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
                entry["name"].get<std::string>().empty()) {
                errors.add(source, where, "name", "expected the language's name");
                continue;
            }
            const std::string name = entry["name"].get<std::string>();
            // The name must be new to the whole table, including languages from an earlier load or
            // add, because choose finds a language by name alone.
            if (name == asWritten || find(name)) {
                errors.add(source, where, "name", "'" + name + "' is already a language");
                continue;
            }
            // A language without "lines" is accepted with an empty map, so all its lines show as
            // written.
            const nlohmann::json lines = entry.value("lines", nlohmann::json::object());
            if (!lines.is_object()) {
                errors.add(source, "language '" + name + "'", "lines",
                           "expected an object of lines as written to lines shown");
                continue;
            }
            // The language joins the table before its lines are checked, so a line that is not a
            // string is dropped alone and the others stay.
            table.push_back({name, {}});
            for (const auto& [written, shown] : lines.items()) {
                if (shown.is_string())
                    table.back().lines[written] = shown.get<std::string>();
                else
                    errors.add(source, "language '" + name + "'", "lines." + written,
                               "expected the line as shown, a string");
            }
        }
    errors.log();
    choose(current);
    return errors.empty();
}

// A line already present for the language is replaced.
void StringTable::add(const std::string& language, const std::string& written, std::string shown) {
    Language* entry = find(language);
    if (!entry) {
        table.push_back({language, {}});
        // The pointer is taken after push_back, which may move the table's elements.
        entry = &table.back();
    }
    entry->lines[written] = std::move(shown);
}

std::vector<std::string> StringTable::languages() const {
    std::vector<std::string> names{std::string(asWritten)};
    for (const Language& l : table)
        names.push_back(l.name);
    return names;
}

bool StringTable::choose(std::string_view language) {
    const Language* found = find(language);
    const bool known = found || language == asWritten;
    // An index stays right when the table grows, where a pointer could dangle.
    shown = found ? found - table.data() : -1;
    // The name is copied into a new string before the assignment, since load passes a view of
    // current itself.
    current = known ? std::string(language) : std::string(asWritten);
    return known;
}

// The result may refer to the argument itself, so a caller that passes a temporary must not keep
// it.
const std::string& StringTable::translate(const std::string& written) const {
    if (shown < 0)
        return written;
    const auto& lines = table[static_cast<std::size_t>(shown)].lines;
    const auto it = lines.find(written);
    return it == lines.end() ? written : it->second;
}

StringTable::Language* StringTable::find(std::string_view name) {
    for (Language& l : table)
        if (l.name == name)
            return &l;
    return nullptr;
}

} // namespace hari
