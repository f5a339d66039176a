#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace hari {

class GameObject;

/// An operation name interned once, so messages and bindings compare numbers, not strings.
class MessageId {
public:
    MessageId() = default;
    MessageId(std::string_view name);
    /// Game code names messages with string literals, the same few over and over; each text
    /// address is remembered with its id, so such a name is looked up once, not on each call.
    /// A literal's text is checked again in one compare of its known length.
    template <std::size_t N>
    MessageId(const char (&name)[N]);
    /// Any other zero-terminated text, remembered by its address in the same way.
    template <typename P>
    requires(std::same_as<P, const char*> || std::same_as<P, char*>) MessageId(P name);
    MessageId(const std::string& name) : MessageId(std::string_view(name)) {}

    const std::string& name() const;
    std::uint32_t value() const { return id; }
    bool operator==(const MessageId&) const = default;

private:
    /// Interns `name` and remembers its address for the next call.
    static std::uint32_t intern(const char* name);

    std::uint32_t id = 0;
};

namespace detail {
/// The id last interned for a text address, with the interned name, whose text stays put, and
/// its first bytes padded with zeros.
struct CachedName {
    static constexpr std::size_t shortText = 16;
    const char* text = nullptr;
    const char* name = nullptr;
    std::uint32_t id = 0;
    char bytes[shortText] = {};
};
inline constinit CachedName cachedNames[256]{};

inline CachedName& cachedName(const char* text) {
    const auto address = reinterpret_cast<std::uintptr_t>(text);
    return cachedNames[(address ^ (address >> 8)) % std::size(cachedNames)];
}

/// True when the zero-terminated `text` reads exactly `name`; reads no further than either.
inline bool sameText(const char* text, const char* name) {
    for (; *name; ++name, ++text)
        if (*text != *name)
            return false;
    return *text == '\0';
}
} // namespace detail

// The text is compared again on each hit, so a buffer reused for another name only costs a
// lookup. The N bytes of an array hold its text up to a zero, and equal the padded bytes
// of a short name only when the text is that name.
template <std::size_t N>
MessageId::MessageId(const char (&name)[N]) {
    const detail::CachedName& cached = detail::cachedName(name);
    bool same = false;
    if constexpr (N <= detail::CachedName::shortText)
        same = cached.text == name && std::memcmp(name, cached.bytes, N) == 0;
    else
        same = cached.text == name && detail::sameText(name, cached.name);
    id = same ? cached.id : intern(name);
}

template <typename P>
requires(std::same_as<P, const char*> || std::same_as<P, char*>) MessageId::MessageId(P name) {
    const detail::CachedName& cached = detail::cachedName(name);
    id = cached.text == name && detail::sameText(name, cached.name) ? cached.id : intern(name);
}

/// One argument of an operation called by name: none, int, float, bool, string, object,
/// colour or vector.
using Arg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>, math::Color, math::Vec3>;

/// Kind of argument an operation takes, in the order of Arg's alternatives.
enum class ArgKind { None, Int, Float, Bool, String, Object, Color, Vector };

/// Name of an argument kind for error lines ("an int", "an object", ...).
const char* argKindName(ArgKind kind);

/// The arguments of a call by name, in order. A single value converts to a list of one, and
/// an empty Arg to no argument at all, so `call(c, "Damage", 5)` reads as it is meant.
class Args {
public:
    Args() = default;
    Args(std::initializer_list<Arg> list) : values(list) {}
    template <typename A>
    requires(!std::same_as<std::remove_cvref_t<A>, Args> && std::constructible_from<Arg, A>)
        // The constraint keeps copies and moves of Args away from this constructor.
        Args(A&& one) { // NOLINT(bugprone-forwarding-reference-overload)
        Arg value(std::forward<A>(one));
        if (!std::holds_alternative<std::monostate>(value))
            values.push_back(std::move(value));
    }

    std::size_t size() const { return values.size(); }
    bool empty() const { return values.empty(); }
    const Arg& operator[](std::size_t i) const { return values[i]; }
    Arg& operator[](std::size_t i) { return values[i]; }
    auto begin() const { return values.begin(); }
    auto end() const { return values.end(); }
    auto begin() { return values.begin(); }
    auto end() { return values.end(); }
    /// Adds a value, built in place from what it is made of (a moved variant would trip
    /// GCC 12's uninitialised-use warning on its string alternative).
    template <typename A>
    requires std::constructible_from<Arg, A>
    void push_back(A&& value) { values.emplace_back(std::forward<A>(value)); }
    bool operator==(const Args&) const = default;

private:
    std::vector<Arg> values;
};

} // namespace hari
