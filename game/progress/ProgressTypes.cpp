#include "game/progress/ProgressTypes.h"

#include "engine/reflect/TypeInfo.h"

namespace hari::progress {

void registerProgressTypes() {}

} // namespace hari::progress
