/*
 * Turns the overrides object of a scene file into typed values and sets them in the copies made of
 * a template. Reading resolves each "Type.field" key through the type registry and keeps the value
 * in a newly created component, so the later steps work without JSON. mismatch then tests the
 * parsed entries against a template's object tree, while apply copies the stored values into a
 * single object per call. Both match objects by their local id and look the type up again by name,
 * relying on reading having found it.
 */
#include "engine/scene/TemplateOverrides.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>

namespace hari {

using nlohmann::json;

namespace {

/// Reads one "Type.field": value into `entry`; returns the fault, empty on success.
std::string readEntry(const std::string& key, const json& value, TemplateOverrides::Entry& entry,
                      LoadContext& context) {
    // Split at the last dot, so namespaced classes ("events.ReloadScene") keep theirs.
    const std::size_t dot = key.rfind('.');
    // Both halves must be non-empty: "Status", ".health" and "Status." are all refused here.
    if (dot == std::string::npos || dot == 0 || dot + 1 == key.size())
        return "expected \"Type.field\", got \"" + key + "\"";
    entry.type = key.substr(0, dot);
    entry.field = key.substr(dot + 1);
    const TypeInfo* type = types().find(entry.type);
    // A type that is registered but has no create function is refused as well, because an instance
    // is needed below to hold the value.
    if (!type || !type->create)
        return "unknown component type '" + entry.type + "'";
    entry.info = type->field(entry.field);
    if (!entry.info)
        return entry.type + " has no field '" + entry.field + "'";
    // The field's reader writes into a component, so the value is read into one made just for this
    // entry. The entry shares ownership of it, and copying the entry does not copy the component.
    std::shared_ptr<Component> holder = type->create();
    if (std::string error = entry.info->read(*holder, value, context); !error.empty())
        return error;
    entry.value = std::move(holder);
    return {};
}

/// Every object of the template by the id its file gave it.
void collect(const GameObject& object, std::vector<std::pair<std::string_view, const GameObject*>>& out) {
    // The id is a view into the object's own string, so the list must not outlive the tree or a
    // change of its ids.
    out.emplace_back(templateLocalId(object.id), &object);
    for (const auto& child : object.children())
        if (child)
            collect(*child, out);
}

} // namespace

// Cuts at the first slash: "@Enemy/player" gives "player" and "@Enemy/a/b" gives "a/b". Without a
// slash only a leading "@" is dropped, so "@Enemy" gives "Enemy" and "player" stays as it is.
std::string_view templateLocalId(std::string_view templateId) {
    const std::size_t slash = templateId.find('/');
    if (slash != std::string_view::npos)
        return templateId.substr(slash + 1);
    return templateId.substr(!templateId.empty() && templateId.front() == '@' ? 1 : 0);
}

std::string FieldCodec<TemplateOverrides>::read(const json& v, TemplateOverrides& out, LoadContext& context) {
    if (!v.is_object())
        return "expected an object of template object ids, each an object of \"Type.field\": value";
    // Everything is parsed into a local first, so an error in any entry leaves `out` as it was.
    TemplateOverrides parsed;
    parsed.written = v;
    for (const auto& [object, fields] : v.items()) {
        if (!fields.is_object())
            return "'" + object + "': expected an object of \"Type.field\": value";
        for (const auto& [key, value] : fields.items()) {
            TemplateOverrides::Entry entry;
            entry.object = object;
            if (std::string error = readEntry(key, value, entry, context); !error.empty())
                return "'" + object + "': '" + key + "': " + error;
            parsed.entries.push_back(std::move(entry));
        }
    }
    out = std::move(parsed);
    return {};
}

std::string TemplateOverrides::mismatch(const GameObject& root) const {
    std::vector<std::pair<std::string_view, const GameObject*>> objects;
    collect(root, objects);
    for (const Entry& e : entries) {
        const GameObject* found = nullptr;
        for (const auto& [id, object] : objects)
            if (id == e.object)
                found = object;
        if (!found)
            return "'" + e.object + "': the template has no object with that id";
        // The result is dereferenced untested: readEntry lets an entry through only when its type
        // name is registered.
        const TypeInfo* type = types().find(e.type);
        if (!found->getComponent(*type))
            return "'" + e.object + "': '" + e.type + "." + e.field + "': the object has no " + e.type;
    }
    return {};
}

void TemplateOverrides::apply(const GameObject& original, GameObject& copy) const {
    // Entries are keyed by template ids, so the id is taken from the original and not from the
    // copy. Children are not visited; each needs its own call with its own pair.
    const std::string_view id = templateLocalId(original.id);
    for (const Entry& e : entries) {
        if (e.object != id)
            continue;
        // A copy without the component is skipped silently here; mismatch is where that case gets
        // its error text.
        if (Component* target = copy.getComponent(*types().find(e.type)))
            e.info->copy(*e.value, *target, {});
    }
}

} // namespace hari
