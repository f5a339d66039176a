#include "engine/ui/ButtonBinding.h"

#include "engine/core/GameObject.h"

#include <cassert>

namespace hari {

using nlohmann::json;

namespace {

std::string readArgument(const json* v, const std::string& call, ArgKind kind, LoadContext& context, Arg& out) {
    const bool given = v && !v->is_null();
    const std::string wanted = call + " takes " + argKindName(kind) + " argument";
    switch (kind) {
    case ArgKind::None:
        if (given)
            return wanted;
        out = std::monostate{};
        return {};
    case ArgKind::Int: {
        int i = 0;
        if (!given || !FieldCodec<int>::read(*v, i, context).empty())
            return wanted;
        out = i;
        return {};
    }
    case ArgKind::Float:
        if (!given || !v->is_number())
            return wanted;
        out = v->get<float>();
        return {};
    case ArgKind::Bool:
        if (!given || !v->is_boolean())
            return wanted;
        out = v->get<bool>();
        return {};
    case ArgKind::String:
        if (!given || !v->is_string())
            return wanted;
        out = v->get<std::string>();
        return {};
    case ArgKind::Object: {
        // An object argument may be left empty on purpose, as "none".
        Ref<GameObject> object;
        std::string error = given ? FieldCodec<Ref<GameObject>>::read(*v, object, context) : std::string();
        if (!error.empty())
            return wanted + ": " + error;
        out = object;
        return {};
    }
    }
    return wanted;
}

json writeArgument(const Arg& arg) {
    return std::visit(
        [](const auto& value) -> json {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<V, Ref<GameObject>>)
                return FieldCodec<Ref<GameObject>>::write(value);
            else
                return value;
        },
        arg);
}

std::string readTarget(const json& v, LoadContext& context, GameObject*& out) {
    if (!v.is_string() || v.get<std::string>().size() < 2 || v.get<std::string>().front() != '#')
        return "target: expected \"#id\" of a scene object";
    std::string error = detail::readObject(v, context, out);
    return error.empty() ? error : "target: " + error;
}

} // namespace

std::string FieldCodec<ButtonBinding>::read(const json& v, ButtonBinding& out, LoadContext& context) {
    if (!v.is_object())
        return "expected {\"target\": \"#id\", \"call\": \"Type.Operation\", \"arg\": value}";
    for (const auto& [key, value] : v.items())
        if (key != "target" && key != "call" && key != "arg")
            return "unknown field '" + key + "'";
    if (!v.contains("target") || !v.contains("call"))
        return "needs \"target\" and \"call\"";
    GameObject* target = nullptr;
    if (std::string error = readTarget(v["target"], context, target); !error.empty())
        return error;
    const std::string call = v["call"].is_string() ? v["call"].get<std::string>() : std::string();
    // Split at the last dot, so namespaced types ("events.ReloadScene") keep theirs.
    const std::size_t dot = call.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == call.size())
        return "call: expected \"Type.Operation\"";
    const std::string typeName = call.substr(0, dot);
    const TypeInfo* type = types().find(typeName);
    if (!type)
        return "call: unknown component type '" + typeName + "'";
    const OperationInfo* operation = type->operation(MessageId(call.substr(dot + 1)));
    if (!operation)
        return "call: " + typeName + " has no operation '" + call.substr(dot + 1) + "'";
    if (!target->getComponent(*type))
        return "target: object '" + v["target"].get<std::string>() + "' has no " + typeName;
    Arg argument;
    if (std::string error = readArgument(v.contains("arg") ? &v["arg"] : nullptr, call, operation->kind, context,
                                         argument);
        !error.empty())
        return "arg: " + error;
    out = {target, type, operation->name, std::move(argument)};
    return {};
}

json FieldCodec<ButtonBinding>::write(const ButtonBinding& v) {
    assert(v.type && "a binding names the type of its component");
    json out = {{"target", FieldCodec<Ref<GameObject>>::write(v.target)},
                {"call", v.type->name + "." + v.operation.name()}};
    if (!std::holds_alternative<std::monostate>(v.argument))
        out["arg"] = writeArgument(v.argument);
    return out;
}

void FieldCodec<ButtonBinding>::copy(const ButtonBinding& from, ButtonBinding& to, const CloneMap& clones) {
    to = from;
    FieldCodec<Ref<GameObject>>::copy(from.target, to.target, clones);
    if (const auto* object = std::get_if<Ref<GameObject>>(&from.argument))
        FieldCodec<Ref<GameObject>>::copy(*object, std::get<Ref<GameObject>>(to.argument), clones);
}

} // namespace hari
