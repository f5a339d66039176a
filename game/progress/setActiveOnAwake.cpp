/*
 * Switches one required object on when the component starts.
 */
#include "game/progress/setActiveOnAwake.h"

#include "game/shared/Switch.h"

namespace hari::progress {

void setActiveOnAwake::onStart() { shared::setActiveRequired(*this, "muncul", muncul, true); }

} // namespace hari::progress
