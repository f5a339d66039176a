/*
 * Keeps the players' names and the index of the current one in memory, mirrored in a JSON file in
 * the data folder. The constructor reads that file once; afterwards add, rename and choose change
 * the memory first and then rewrite the whole file through write. Indexes count from 0 in the
 * code, but from 1 in messages, generated names and folder names.
 */
#include "engine/prefs/Profiles.h"

#include "engine/core/DataErrors.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace hari {

namespace {

constexpr const char* listFile = "profiles.json";

} // namespace

Profiles::Profiles(std::filesystem::path dataFolder) : root(std::move(dataFolder)) {
    const std::filesystem::path file = root / listFile;
    if (!std::filesystem::exists(file))
        return;
    DataErrors errors;
    const std::optional<nlohmann::json> read = readJsonFile(file, errors);
    errors.log();
    if (!read || !read->is_object() || !read->contains("names") || !(*read)["names"].is_array()) {
        log::error("{}: expected {{\"names\": [...], \"current\": n}}; only the first player is offered",
                   file.string());
        return;
    }
    // Entries that are not strings are dropped and later ones move down: ["A", 5, "B"] puts B at
    // index 1.
    std::vector<std::string> names;
    for (const nlohmann::json& name : (*read)["names"])
        if (name.is_string())
            names.push_back(name.get<std::string>());
    if (names.empty())
        return;
    list = std::move(names);
    const int current = read->value("current", 0);
    // An index outside the list falls back to the first player: with two names, 2 and -1 both give
    // 0.
    chosen = current >= 0 && current < static_cast<int>(list.size()) ? current : 0;
}

std::filesystem::path Profiles::storeFolder(int index) const {
    // The folder follows the position, not the name, so a rename keeps a player's store; index 1
    // gives profiles/2.
    return index == 0 ? root : root / "profiles" / std::to_string(index + 1);
}

int Profiles::add() {
    list.push_back("Player " + std::to_string(list.size() + 1));
    write();
    return static_cast<int>(list.size()) - 1;
}

bool Profiles::rename(int index, const std::string& name) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        log::error("Profiles: there is no player {} to name; players count from 1 to {}", index + 1, list.size());
        return false;
    }
    if (name.empty()) {
        log::error("Profiles: player {} cannot have an empty name", index + 1);
        return false;
    }
    list[static_cast<std::size_t>(index)] = name;
    write();
    return true;
}

bool Profiles::choose(int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        log::error("Profiles: there is no player {}; players count from 1 to {}", index + 1, list.size());
        return false;
    }
    chosen = index;
    write();
    return true;
}

void Profiles::write() const {
    // A folder that cannot be created makes the open below fail, which the stream check then
    // reports.
    std::error_code ignored;
    std::filesystem::create_directories(root, ignored);
    std::ofstream out(root / listFile);
    out << nlohmann::json{{"names", list}, {"current", chosen}}.dump(2) << "\n";
    if (!out)
        log::error("Profiles: cannot write {}", (root / listFile).string());
}

} // namespace hari
