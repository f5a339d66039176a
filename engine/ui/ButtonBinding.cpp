/*
 * Turns a button's call record from JSON into a resolved type, operation and argument list, and
 * back again. Reading has dependent steps: readCall looks up the component type and its operation,
 * and readArgument then fits the given values to the kinds that operation takes. Each reader
 * returns an empty string on success and otherwise the text of the fault.
 */
#include "engine/ui/ButtonBinding.h"

#include "engine/core/ArgCodec.h"
#include "engine/core/GameObject.h"

#include <cassert>

namespace hari {

using nlohmann::json;

namespace {

std::string readTarget(const json* v, ButtonBinding& out, LoadContext& context) {
    if (!v)
        return {};
    // A lone "#" has size 1 and is refused, and so is "@Name": a target must be written as a scene
    // object.
    if (!v->is_string() || v->get<std::string>().size() < 2 || v->get<std::string>().front() != '#')
        return "expected \"#id\" of a scene object";
    return FieldCodec<Ref<GameObject>>::read(*v, out.target, context);
}

// Splits at the last dot, so namespaced types ("events.ReloadScene") keep theirs.
std::string readCall(const json& record, ButtonBinding& out, LoadContext&) {
    if (!record.contains("call"))
        return {};
    const json& v = record["call"];
    const std::string call = v.is_string() ? v.get<std::string>() : std::string();
    const std::size_t dot = call.rfind('.');
    // A value that is not a string became empty text and fails here too. "Button." has its dot at
    // 6 and size 7, so 6 + 1 == 7 refuses it.
    if (dot == std::string::npos || dot == 0 || dot + 1 == call.size())
        return "call: expected \"Type.Operation\"";
    const std::string typeName = call.substr(0, dot);
    const TypeInfo* type = types().find(typeName);
    if (!type)
        return "call: unknown component type '" + typeName + "'";
    const OperationInfo* operation = type->operation(MessageId(call.substr(dot + 1)));
    if (!operation)
        return "call: " + typeName + " has no operation '" + call.substr(dot + 1) + "'";
    // Written only after both lookups succeed, so a set type implies an operation it has;
    // readArgument dereferences that lookup without testing it.
    out.type = type;
    out.operation = operation->name;
    return {};
}

void writeCall(const ButtonBinding& v, json& out) {
    assert(v.type && "a binding names the type of its component");
    out["call"] = v.type->name + "." + v.operation.name();
}

// Object arguments name objects of the scene being read ("#id", or "@Name" for a template).
std::string readArgument(const json* v, ButtonBinding& out, LoadContext& context) {
    if (!out.type)
        return {};
    Args given;
    if (v)
        if (std::string error = readArgs(*v, given); !error.empty())
            return error;
    const std::string call = out.type->name + "." + out.operation.name();
    auto lookup = [&context](std::string_view text, Ref<GameObject>& object) {
        GameObject* found = nullptr;
        std::string error = detail::readObject(json(text), context, found);
        object = found;
        return error;
    };
    // Runs even when "arg" is absent, with an empty list, so fitArgs also judges a call given no
    // arguments.
    const std::string fault = fitArgs(given, out.type->operation(out.operation)->kinds, out.argument, lookup);
    return fault.empty() ? fault : call + " " + fault;
}

std::optional<json> writeArgument(const ButtonBinding& v) {
    return v.argument.empty() ? std::nullopt : std::optional<json>(writeArgs(v.argument));
}

} // namespace

void ButtonBinding::describe(RecordBuilder<ButtonBinding>& t) {
    t.field("target", &ButtonBinding::target, readTarget)
        .part({"call"}, readCall, writeCall)
        .field("arg", &ButtonBinding::argument, readArgument, writeArgument)
        .check("", [](const ButtonBinding& b) { return b.target && b.type ? "" : "needs \"target\" and \"call\""; })
        .check("target", [](const ButtonBinding& b) {
            // Dereferences target and type, which the check registered before this one requires.
            return b.target->getComponent(*b.type)
                       ? std::string()
                       : "object '" + detail::referenceText(*b.target) + "' has no " + b.type->name;
        });
}

} // namespace hari
