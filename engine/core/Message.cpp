/*
 * Turns names into small numbers, so equal names compare as equal integers. A new name takes the
 * next index of a shared list, and that index leads back to its text. The address cache is
 * refilled here when its quick check misses.
 */
#include "engine/core/Message.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>

namespace hari {

namespace {

// With std::equal_to<>, this lets find take a string_view without building a std::string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct Names {
    std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> ids;
    // A deque leaves its strings in place as it grows, so cached text pointers stay good. Entry 0
    // backs a default id; the first name interned gets 1.
    std::deque<std::string> names{""};
};

Names& names() {
    static Names instance;
    return instance;
}

} // namespace

MessageId::MessageId(std::string_view name) {
    Names& n = names();
    if (auto it = n.ids.find(name); it != n.ids.end()) {
        id = it->second;
        return;
    }
    id = static_cast<std::uint32_t>(n.names.size());
    n.ids.emplace(std::string(name), id);
    n.names.emplace_back(name);
}

std::uint32_t MessageId::intern(const char* name) {
    const std::string_view text(name);
    const std::uint32_t interned = MessageId(text).id;
    detail::CachedName& cached = detail::cachedName(name);
    // Replaces any other address that fell on this slot; the empty braces zero the padding.
    cached = {name, names().names[interned].c_str(), interned, {}};
    // A longer name keeps its first bytes, none of them zero: no array's text, which ends in a
    // zero, can then read as equal to them.
    text.copy(cached.bytes, detail::CachedName::shortText);
    return interned;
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
