#include "engine/core/Message.h"

#include <deque>
#include <unordered_map>

namespace hari {

namespace {

struct Names {
    std::unordered_map<std::string, std::uint32_t> ids;
    std::deque<std::string> names{""};
};

Names& names() {
    static Names instance;
    return instance;
}

} // namespace

MessageId::MessageId(std::string_view name) {
    Names& n = names();
    auto [it, added] = n.ids.try_emplace(std::string(name), static_cast<std::uint32_t>(n.names.size()));
    if (added)
        n.names.emplace_back(name);
    id = it->second;
}

const std::string& MessageId::name() const { return names().names[id]; }

const char* argKindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::None: return "no";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::Bool: return "a bool";
    case ArgKind::String: return "a string";
    case ArgKind::Object: return "an object";
    case ArgKind::Color: return "a colour";
    case ArgKind::Vector: return "a vector";
    }
    return "no";
}

} // namespace hari
