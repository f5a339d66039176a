#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hari {

/// The players of one data folder, each with a store of its own, kept on this device only.
/// The first keeps the folder's own store file, so a store from before there were profiles
/// is the first player's; each other one has a folder under "profiles". The list and the
/// player chosen last are kept in "profiles.json" beside the first store.
class Profiles {
public:
    /// Reads the list of `dataFolder`; a missing or unreadable list (logged) is one player.
    explicit Profiles(std::filesystem::path dataFolder);

    /// The players' names, the first player first.
    const std::vector<std::string>& names() const { return list; }
    /// The player chosen last, counted from 0.
    int current() const { return chosen; }
    /// The folder holding player `index`'s store.
    std::filesystem::path storeFolder(int index) const;
    /// Adds a player named "Player <n>" and returns its index.
    int add();
    /// Names player `index` `name`, which is only ever shown (the store keeps its numbered
    /// folder); an index outside the list or an empty name is refused with false.
    bool rename(int index, const std::string& name);
    /// Makes player `index` the one chosen; an index outside the list is refused with false.
    bool choose(int index);

private:
    void write() const;

    std::filesystem::path root;
    std::vector<std::string> list{"Player 1"};
    int chosen = 0;
};

} // namespace hari
