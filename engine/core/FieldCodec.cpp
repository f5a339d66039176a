/*
 * Holds the parts of the reference codecs that need the full GameObject and Component classes, so
 * that the templates in the header can work with forward declarations. Reference text is produced
 * by referenceText and resolved by readObject through the LoadContext.
 */
#include "engine/core/FieldCodec.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"

namespace hari::detail {

// A template's id already starts with "@" and is kept whole; another id gets a "#": "door" becomes
// "#door".
std::string referenceText(const GameObject& object) {
    return !object.id.empty() && object.id.front() == '@' ? object.id : "#" + object.id;
}

GameObject& ownerOf(const Component& component) { return component.gameObject(); }

Component* findComponent(const GameObject& object, bool (*matches)(const Component&)) {
    for (const auto& part : object.components())
        if (matches(*part))
            return part.get();
    return nullptr;
}

std::string readObject(const nlohmann::json& value, LoadContext& context, GameObject*& out) {
    if (!value.is_string())
        return "expected \"#id\", \"@Template\" or null";
    const std::string text = value.get<std::string>();
    // A lone "#" or "@" names nothing and falls through to the last error.
    if (text.size() > 1 && text.front() == '#') {
        out = context.object(std::string_view(text).substr(1));
        return out ? std::string() : "no object with id '" + briefText(std::string_view(text).substr(1)) + "'";
    }
    if (text.size() > 1 && text.front() == '@') {
        std::string error;
        out = context.templateRoot(std::string_view(text).substr(1), error);
        return out ? std::string() : error;
    }
    return "expected \"#id\", \"@Template\" or null, got \"" + text + "\"";
}

void startRoutine(Component& owner, Routine routine) { owner.startRoutine(std::move(routine)); }

} // namespace hari::detail
