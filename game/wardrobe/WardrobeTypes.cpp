/*
 * Enters the wardrobe's component types in the registry that types() returns, each under a string
 * equal to its class name. It creates no component and touches no stored key.
 */
#include "game/wardrobe/WardrobeTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/wardrobe/Accessories.h"
#include "game/wardrobe/Accs.h"
#include "game/wardrobe/Ag001_AutoBlink.h"
#include "game/wardrobe/Costume.h"
#include "game/wardrobe/CostumeGF.h"
#include "game/wardrobe/Costumes.h"
#include "game/wardrobe/ExperiencePrize.h"
#include "game/wardrobe/GDPRS.h"
#include "game/wardrobe/Gacha.h"
#include "game/wardrobe/GetCostume.h"
#include "game/wardrobe/Hair.h"
#include "game/wardrobe/InternetConnectionDetector.h"
#include "game/wardrobe/Intersitial.h"
#include "game/wardrobe/Rewarded.h"
#include "game/wardrobe/SetActiveAcc.h"
#include "game/wardrobe/SetNotActiveAcc.h"
#include "game/wardrobe/Shoes.h"
#include "game/wardrobe/UnlockedItem.h"

namespace hari::wardrobe {

void registerWardrobeTypes() {
    // Held by reference, so the additions below reach the registry itself and not a local copy.
    TypeRegistry& r = types();
    // The string is written out apart from the class, so renaming a class does not change the name
    // it is registered under. A new component needs its header included above and a line of its
    // own here.
    r.add<Costume>("Costume");
    r.add<Costumes>("Costumes");
    r.add<CostumeGF>("CostumeGF");
    r.add<GetCostume>("GetCostume");
    r.add<Hair>("Hair");
    r.add<UnlockedItem>("UnlockedItem");
    r.add<Shoes>("Shoes");
    r.add<Accessories>("Accessories");
    r.add<Accs>("Accs");
    r.add<SetActiveAcc>("SetActiveAcc");
    r.add<SetNotActiveAcc>("SetNotActiveAcc");
    r.add<Gacha>("Gacha");
    r.add<GDPRS>("GDPRS");
    r.add<Intersitial>("Intersitial");
    r.add<Rewarded>("Rewarded");
    r.add<ExperiencePrize>("ExperiencePrize");
    r.add<InternetConnectionDetector>("InternetConnectionDetector");
    r.add<Ag001_AutoBlink>("Ag001_AutoBlink");
}

} // namespace hari::wardrobe
