#include "game/wardrobe/WardrobeTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/wardrobe/Ag001_AutoBlink.h"

namespace hari::wardrobe {

void registerWardrobeTypes() {
    TypeRegistry& r = types();
    r.add<Ag001_AutoBlink>("Ag001_AutoBlink");
}

} // namespace hari::wardrobe
