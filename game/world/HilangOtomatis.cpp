#include "game/world/HilangOtomatis.h"

#include "game/world/RequiredObject.h"

namespace hari::world {

void HilangOtomatis::onStart() { startRoutine(nunggu()); }

Routine HilangOtomatis::nunggu() {
    co_await seconds(static_cast<float>(tunggu));
    switchObjects(*this, {{"hilang", hilang, false}});
}

} // namespace hari::world
