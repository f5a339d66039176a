#include "engine/scene/SceneFile.h"

#include "engine/core/JsonFile.h"
#include "engine/scene/SceneDocument.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

namespace hari {

SceneFile::SceneFile() : doc(std::make_unique<Document>()) {
    // The fast reader takes no deeper file than the full one would, so both say the same of
    // any file; the parser keeps this depth as it grows.
    // Where even this small block cannot be had, parse() fails and the full reader decides.
    [[maybe_unused]] const simdjson::error_code reserved =
        doc->parser.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, maxJsonDepth);
}

SceneFile::~SceneFile() = default;

bool SceneFile::read(const std::filesystem::path& path, DataErrors& errors) {
    file = path;
    isParsed = false;
    doc->length = 0;
    if (isSpecialFile(path)) {
        errors.add(path.string(), "is not a regular file");
        return false;
    }
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        errors.add(path.string(), "cannot be read");
        return false;
    }
    // Whatever opens is read as far as it goes (a folder as nothing), and then fails as the
    // malformed JSON it is rather than as missing.
    struct stat info {};
    const std::size_t size =
        fstat(fileno(in), &info) == 0 && S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0;
    if (size + simdjson::SIMDJSON_PADDING > doc->capacity) {
        doc->capacity = size + size / 4 + simdjson::SIMDJSON_PADDING;
        doc->buffer = std::make_unique_for_overwrite<char[]>(doc->capacity);
    }
    doc->length = std::fread(doc->buffer.get(), 1, size, in);
    std::memset(doc->buffer.get() + doc->length, 0, simdjson::SIMDJSON_PADDING);
    std::fclose(in);
    return true;
}

bool SceneFile::parse() {
    isParsed = doc->parser.parse(doc->buffer.get(), doc->length, false).get(doc->root) == simdjson::SUCCESS;
    return isParsed;
}

std::string_view SceneFile::text() const { return {doc->buffer.get(), doc->length}; }

} // namespace hari
