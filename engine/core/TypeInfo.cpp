#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <cmath>

namespace hari {

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName)
            return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(MessageId operationName) const {
    for (const OperationInfo& op : operations)
        if (op.name == operationName)
            return &op;
    return nullptr;
}

bool convertArg(const Arg& arg, ArgKind kind, Arg& converted) {
    const auto have = static_cast<ArgKind>(arg.index());
    if (have == kind) {
        converted = arg;
        return true;
    }
    if (kind == ArgKind::Float && have == ArgKind::Int) {
        converted = static_cast<float>(std::get<int>(arg));
        return true;
    }
    if (kind == ArgKind::Int && have == ArgKind::Float) {
        const float f = std::get<float>(arg);
        // Outside the int range the cast is undefined; 2^31 is the first float past it.
        if (std::floor(f) != f || f < -2147483648.0f || f >= 2147483648.0f)
            return false;
        converted = static_cast<int>(f);
        return true;
    }
    return false;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> all;
    for (const auto& [name, info] : byName)
        all.push_back(name);
    std::sort(all.begin(), all.end());
    return all;
}

TypeRegistry& types() {
    static TypeRegistry registry;
    return registry;
}

} // namespace hari
