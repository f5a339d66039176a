#pragma once

#include "engine/core/RecordReader.h"

#include <initializer_list>

namespace hari::combat {

/// Refuses the members of a record that only the running game sets, as component fields that
/// are run-time state are refused.
inline void refuseRunTimeKeys(RecordReader& record, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (record.has(key))
            record.fail(key, "is run-time state and cannot be set");
}

} // namespace hari::combat
