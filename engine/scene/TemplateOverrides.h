#pragma once

#include "engine/core/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace hari {

class Component;
class GameObject;

/// Field values that one placement of a template sets in its copy, before any of the copy's
/// hooks run. Scene files write them as an object keyed by the id of an object in the
/// template (the id its file gives it), each an object of "Type.field": value, the value
/// written as the field is anywhere else ("#id" names an object of the scene placing the
/// template):
///
///     "overrides": { "player": { "Status.health": 50 }, "levelValue": { "Text.text": "2" } }
///
/// An override sets the first component of that class on the object.
struct TemplateOverrides {
    struct Entry {
        std::string object;
        std::string type;
        std::string field;
        const FieldInfo* info = nullptr;
        /// A component of the class holding the value read, copied from on each placement.
        std::shared_ptr<const Component> value;
    };

    /// As the scene file wrote them, for the dump.
    nlohmann::json written = nlohmann::json::object();
    std::vector<Entry> entries;

    /// The first override that template `root` cannot take (an object it does not have, or one
    /// without that class), or empty.
    std::string mismatch(const GameObject& root) const;
    /// Sets the overrides of template object `original` in its copy `copy`.
    void apply(const GameObject& original, GameObject& copy) const;
};

/// A template object's id as its file wrote it, without the "@Name/" the loader adds.
std::string_view templateLocalId(std::string_view templateId);

template <>
struct FieldCodec<TemplateOverrides> {
    static std::string read(const nlohmann::json& v, TemplateOverrides& out, LoadContext& context);
    static nlohmann::json write(const TemplateOverrides& v) { return v.written; }
};

} // namespace hari
