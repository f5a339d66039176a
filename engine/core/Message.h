#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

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

/// The argument of an operation called by name: none, int, float, bool, string or object.
using Arg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

/// Kind of argument an operation takes, in the order of Arg's alternatives.
enum class ArgKind { None, Int, Float, Bool, String, Object };

/// Name of an argument kind for error lines ("int", "object", ...).
const char* argKindName(ArgKind kind);

} // namespace hari
