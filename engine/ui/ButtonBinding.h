#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Message.h"
#include "engine/core/RecordBuilder.h"
#include "engine/core/Ref.h"

#include <string>

namespace hari {

struct TypeInfo;

/// One call a button makes: operation `operation` of the `type` component on `target`, with
/// `argument`. Scene files write it {"target": "#id", "call": "Type.Operation", "arg": value},
/// "arg" a list when the operation takes several arguments. Reading checks it against the
/// scene: the target object exists and has the component, the operation exists on that type
/// and the arguments fit what it takes.
struct ButtonBinding {
    /// The scene object called.
    Ref<GameObject> target;
    /// The component type on the target whose operation is called.
    const TypeInfo* type = nullptr;
    /// The operation called.
    MessageId operation;
    /// The arguments passed, of the kinds the operation takes.
    Args argument;

    static void describe(RecordBuilder<ButtonBinding>& t);
};

} // namespace hari
