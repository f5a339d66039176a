/*
 * Keeps one input's files in a temporary folder whose name carries the process id, so fuzzers
 * running side by side do not overwrite each other.
 */
#include "Scratch.h"

#include <unistd.h>

#include <fstream>

namespace hari::fuzz {

namespace fs = std::filesystem;

const fs::path& scratch() {
    static const fs::path folder = fs::temp_directory_path() / ("hari-fuzz-" + std::to_string(::getpid()));
    return folder;
}

fs::path writeScratch(const std::string& file, const std::uint8_t* data, std::size_t size) {
    const fs::path path = scratch() / file;
    // Needed on every write, as `clearScratch` removes the folder itself.
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

fs::path writeScratch(const std::string& file, const std::string& text) {
    return writeScratch(file, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void clearScratch() {
    std::error_code ec;
    fs::remove_all(scratch(), ec);
}

} // namespace hari::fuzz
