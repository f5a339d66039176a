/*
 * Looks up fields and component classes by name, returning null for unknown names.
 */
#include "engine/core/TypeInfo.h"

#include <algorithm>

namespace hari {

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName)
            return &f;
    return nullptr;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> all;
    for (const auto& [name, info] : byName)
        all.push_back(name);
    // The map has no order of its own, so sorting keeps the list stable.
    std::sort(all.begin(), all.end());
    return all;
}

TypeRegistry& types() {
    // Built on the first call, so registration during static initialisation works too.
    static TypeRegistry registry;
    return registry;
}

} // namespace hari
