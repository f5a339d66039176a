#pragma once

#include "engine/render/Model.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace hari {

/// The models a world has read, each by its file's path, size and modification time: a file
/// edited since (a reload after an export) is read again, and the models go with their world
/// rather than staying for the life of the process. Errors are kept too, so a bad file is read
/// once.
class ModelCache {
public:
    /// readGltf of `file`, or the model read before from the same file as it is now.
    std::shared_ptr<const Model> load(const std::filesystem::path& file, std::string& error);

private:
    struct Entry {
        std::shared_ptr<const Model> model;
        std::string error;
    };
    using Key = std::tuple<std::string, std::uintmax_t, std::filesystem::file_time_type>;
    std::map<Key, Entry> entries;
};

} // namespace hari
