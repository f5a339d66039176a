#pragma once

#include "engine/core/DataErrors.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

namespace hari {

/// A scene or template file read into memory and parsed by the fast JSON reader, ready for
/// SceneLoader to build objects from. Reading and parsing touch nothing of the world, so they
/// may run on another thread. One SceneFile can be used for file after file: its buffers stay,
/// so a later load of a file no larger allocates and frees nothing big.
class SceneFile {
public:
    SceneFile();
    ~SceneFile();
    SceneFile(const SceneFile&) = delete;
    SceneFile& operator=(const SceneFile&) = delete;

    /// Reads `file` into memory; false with "cannot be read" added to `errors` when it cannot.
    bool read(const std::filesystem::path& file, DataErrors& errors);
    /// Parses what read() took in. False when the fast reader refuses the text; the loader then
    /// reads it the full way, which names the fault.
    bool parse();

    const std::filesystem::path& path() const { return file; }
    std::string_view text() const;
    bool parsed() const { return isParsed; }

    /// The parsed document, for the scene builder.
    struct Document;
    const Document& document() const { return *doc; }

private:
    std::filesystem::path file;
    std::unique_ptr<Document> doc;
    bool isParsed = false;
};

} // namespace hari
