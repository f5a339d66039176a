#include "engine/scene/TemplateInstance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hari {

namespace {

/// Gives `copy` and its children the ids of their originals in `original`, under `prefix`,
/// and this placement's field values. A copy has the same shape as its original, child for
/// child.
void prepareCopies(const GameObject& original, GameObject& copy, const std::string& prefix,
                   const TemplateOverrides& overrides) {
    copy.id = prefix + "." + std::string(templateLocalId(original.id));
    overrides.apply(original, copy);
    const auto& from = original.children();
    const auto& to = copy.children();
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i] && to[i])
            prepareCopies(*from[i], *to[i], prefix, overrides);
}

} // namespace

void TemplateInstance::onCreate() {
    GameObject& self = gameObject();
    if (!source) {
        log::error("TemplateInstance on '{}': source is not set", self.id);
        return;
    }
    host().instantiate(*source, self.position(), self.rotation(), nullptr, [&](GameObject& copy) {
        copy.name = source->name;
        prepareCopies(*source, copy, self.id, overrides);
    });
}

} // namespace hari
