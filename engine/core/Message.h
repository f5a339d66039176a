#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Math.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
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
    MessageId(const char* name) : MessageId(std::string_view(name)) {}
    MessageId(const std::string& name) : MessageId(std::string_view(name)) {}

    const std::string& name() const;
    std::uint32_t value() const { return id; }
    bool operator==(const MessageId&) const = default;

private:
    std::uint32_t id = 0;
};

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
    Args(A&& one) {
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
    void push_back(Arg value) { values.push_back(std::move(value)); }
    bool operator==(const Args&) const = default;

private:
    std::vector<Arg> values;
};

} // namespace hari
