#pragma once

#include "engine/scene/SceneFile.h"

#include <simdjson.h>

#include <cstddef>
#include <memory>

namespace hari {

/// What SceneFile holds: the text with the padding the fast reader needs after it, and the
/// parser whose buffers hold the parsed document.
struct SceneFile::Document {
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    std::size_t length = 0;
    simdjson::dom::parser parser;
    simdjson::dom::element root;
};

} // namespace hari
