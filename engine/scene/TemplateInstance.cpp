#include "engine/scene/TemplateInstance.h"

#include "engine/World.h"
#include "engine/core/Log.h"

#include <string_view>

namespace hari {

namespace {

/// A template object's id without the "@Name/" of its template.
std::string_view localId(std::string_view templateId) {
    const std::size_t slash = templateId.find('/');
    return slash == std::string_view::npos ? templateId.substr(templateId.front() == '@' ? 1 : 0)
                                           : templateId.substr(slash + 1);
}

/// Gives `copy` and its children the ids of their originals in `original`, under `prefix`.
/// A copy has the same shape as its original, child for child.
void renameCopies(const GameObject& original, GameObject& copy, const std::string& prefix) {
    copy.id = prefix + "." + std::string(localId(original.id));
    const auto& from = original.children();
    const auto& to = copy.children();
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i] && to[i])
            renameCopies(*from[i], *to[i], prefix);
}

} // namespace

void TemplateInstance::onCreate() {
    GameObject& self = gameObject();
    if (!source) {
        log::error("TemplateInstance on '{}': source is not set", self.id);
        return;
    }
    GameObject& copy = world().instantiate(*source, self.position(), self.rotation());
    copy.name = source->name;
    renameCopies(*source, copy, self.id);
}

} // namespace hari
