#include "game/world/Lenyap.h"

#include "game/world/RequiredObject.h"

namespace hari::world {

void Lenyap::CloseDialog() { startRoutine(nunggu()); }

Routine Lenyap::nunggu() {
    co_await seconds(static_cast<float>(waktu));
    switchObjects(*this, {{"Canvas", Canvas, false}});
}

} // namespace hari::world
