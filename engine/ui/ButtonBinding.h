#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"

#include <string>

namespace hari {

struct TypeInfo;

/// One call a button makes: operation `operation` of the `type` component on `target`, with
/// `argument`. Scene files write it {"target": "#id", "call": "Type.Operation", "arg": value}.
struct ButtonBinding {
    /// The scene object called.
    Ref<GameObject> target;
    /// The component type on the target whose operation is called.
    const TypeInfo* type = nullptr;
    /// The operation called.
    MessageId operation;
    /// The argument passed, of the kind the operation takes.
    Arg argument;
};

/// Reads a binding and checks it against the scene: the target object exists and has the
/// component, the operation exists on that type and the argument has the kind it takes.
template <>
struct FieldCodec<ButtonBinding> {
    static std::string read(const nlohmann::json& v, ButtonBinding& out, LoadContext& context);
    static nlohmann::json write(const ButtonBinding& v);
    static void copy(const ButtonBinding& from, ButtonBinding& to, const CloneMap& clones);
};

} // namespace hari
