#include "game/progress/ProgressTypes.h"

#include "engine/reflect/TypeInfo.h"
#include "game/progress/SetActiveDay.h"

namespace hari::progress {

void registerProgressTypes() {
    TypeRegistry& r = types();
    r.add<SetActiveDay>("SetActiveDay");
}

} // namespace hari::progress
