#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hari {

/// The words of the interface in the languages the game offers. The scenes are written in
/// one mix of words (the story speaks Indonesian, the menus English); each language of the
/// table gives its own line for a line as written, and what it leaves out stays as written.
/// What is drawn goes through the chosen language as it is drawn, so a choice applies at once
/// to every text, button and label on the screen.
class StringTable {
public:
    /// The language that shows every line as the scenes write it.
    static constexpr std::string_view asWritten = "As written";

    /// Reads `file`: {"languages": [{"name": ..., "lines": {as written: shown}}, ...]}. Errors
    /// name the file and the entry and drop that entry only; false on any error.
    bool load(const std::filesystem::path& file);
    /// Adds one line of `language` (tests).
    void add(const std::string& language, const std::string& written, std::string shown);

    /// "As written", then the table's languages in the file's order.
    std::vector<std::string> languages() const;
    /// Shows `language` from now on; false, keeping the lines as written, for one the table
    /// does not have.
    bool choose(std::string_view language);
    /// The language shown.
    const std::string& chosen() const { return current; }
    /// The line shown for `written` in the chosen language.
    const std::string& translate(const std::string& written) const;

private:
    struct Language {
        std::string name;
        std::map<std::string, std::string, std::less<>> lines;
    };
    Language* find(std::string_view name);

    std::vector<Language> table;
    std::string current{asWritten};
    /// Index of the chosen language in the table; none for the lines as written.
    std::ptrdiff_t shown = -1;
};

} // namespace hari
