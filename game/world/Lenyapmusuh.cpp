#include "game/world/Lenyapmusuh.h"

#include "game/world/RequiredObject.h"

namespace hari::world {

void Lenyapmusuh::onStart() { startRoutine(menunggu()); }

Routine Lenyapmusuh::menunggu() {
    co_await seconds(static_cast<float>(waktu));
    switchObjects(*this, {{"Musuh", Musuh, false}});
}

} // namespace hari::world
