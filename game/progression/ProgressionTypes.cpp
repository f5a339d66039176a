/*
 * Adds five progression components to the registry that types() returns by reference, each under a
 * name equal to its class name; a further component needs its header and an add line here.
 */
#include "game/progression/ProgressionTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/progression/AddExperience.h"
#include "game/progression/BuySomething.h"
#include "game/progression/Experience.h"
#include "game/progression/LevelUpSystem.h"
#include "game/progression/SetPlayerLevel.h"

namespace hari::progression {

void registerProgressionTypes() {
    TypeRegistry& r = types();
    r.add<LevelUpSystem>("LevelUpSystem");
    r.add<SetPlayerLevel>("SetPlayerLevel");
    r.add<AddExperience>("AddExperience");
    r.add<BuySomething>("BuySomething");
    r.add<Experience>("Experience");
}

} // namespace hari::progression
