/*
 * Serves models from a map and runs the glTF reader only on a miss.
 */
#include "engine/render/ModelCache.h"

#include "engine/render/GltfReader.h"

namespace hari {

std::shared_ptr<const Model> ModelCache::load(const std::filesystem::path& file, std::string& error) {
    // With an error_code these calls don't throw: a missing file gets size -1 and the minimum time
    // as its key, so its failure is cached too.
    std::error_code ec;
    const Key key{file.string(), std::filesystem::file_size(file, ec), std::filesystem::last_write_time(file, ec)};
    auto found = entries.find(key);
    if (found == entries.end()) {
        Entry entry;
        entry.model = readGltf(file, entry.error);
        found = entries.emplace(key, std::move(entry)).first;
    }
    error = found->second.error;
    return found->second.model;
}

} // namespace hari
