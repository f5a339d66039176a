#include "game/flow/Orangmati.h"

#include "engine/World.h"

namespace hari::flow {

void Orangmati::Mokad() {
    PreferenceStore& store = world().prefs();
    store.setInt(prefs, store.getInt(prefs) + exp);
    // The controller outlives the scene that holds this opponent, so a scene cannot wire it
    // in; the one in charge is the one to pay.
    if (GameController* controller = playerExpManager ? playerExpManager.get() : GameController::instance())
        controller->GainExperience(exp);
    if (activateObject)
        startRoutine(ilangdeh());
}

Routine Orangmati::ilangdeh() {
    co_await seconds(delayTime);
    gameObject().setActive(false);
}

} // namespace hari::flow
