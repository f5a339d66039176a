/*
 * Places and turns the player if `boolVar` is set and one is found, then requests the scene in
 * `stringVar` and advances the step.
 */
#include "engine/World.h"
#include "engine/scene/SceneManager.h"
#include "game/events/steps/Steps.h"

namespace hari::events::steps {

void changeScene(EventSetting& step) {
    GameObject* player = step.findPlayer();
    if (step.boolVar && player) {
        player->setPosition(step.vector3Var);
        player->setEulerAngles(step.vector3Var2);
    }
    step.world().scenes().loadScene(step.stringVar);
    step.NextEvent();
}

} // namespace hari::events::steps
