/*
 * Activates one required object at start; an unset reference is logged instead.
 */
#include "game/progress/setActiveOnAwake.h"

#include "game/progress/Switch.h"

namespace hari::progress {

void setActiveOnAwake::onStart() { setActiveRequired(*this, "muncul", muncul, true); }

} // namespace hari::progress
