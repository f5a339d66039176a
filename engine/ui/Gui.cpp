#include "engine/ui/Gui.h"

namespace hari {

void Gui::beginFrame() {}

} // namespace hari
