#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/TemplateOverrides.h"

namespace hari {

/// Places a copy of an object template where its own object stands when it is created, so
/// several scenes can share one authored hierarchy (a HUD, a menu). The copy is a root object
/// of its own, so it can outlive the scene as a whole when it asks to. The copies take ids of
/// the form "<this object's id>.<id in the template>", the copied root "<this object's
/// id>.<template>", so input timelines and tests can address them. `overrides` set fields of
/// the copy's components for this placement only (see TemplateOverrides).
class TemplateInstance final : public Component {
public:
    /// The template to copy ("@Name" in scene files).
    Ref<GameObject> source;
    /// Field values of this copy that differ from the template's.
    TemplateOverrides overrides;

    /// Copies `source` to the own object's placement; an unset template is logged.
    void onCreate() override;

    static void describe(TypeBuilder<TemplateInstance>& t) {
        t.field("source", &TemplateInstance::source)
            .field("overrides", &TemplateInstance::overrides)
            .check("overrides", [](const TemplateInstance& c) {
                return c.source ? c.overrides.mismatch(*c.source) : std::string();
            });
    }
};

} // namespace hari
