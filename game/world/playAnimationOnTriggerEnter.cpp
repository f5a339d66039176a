/*
 * Answers an entry by a collider tagged "Player" with a cross-fade on another object, then
 * optionally removes the volume.
 */
#include "game/world/playAnimationOnTriggerEnter.h"

#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace hari::world {

void playAnimationOnTriggerEnter::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player")
        return;
    if (animationTarget) {
        auto* animator = animationTarget->getComponent<Animator>();
        if (!animator) {
            log::error("playAnimationOnTriggerEnter on '{}': animationTarget '{}' has no Animator", gameObject().name,
                       animationTarget->name);
            // Returning here also skips selfDestroy, so the volume stays and reports again on the
            // next entry.
            return;
        }
        animator->crossFade(stateToPlayName, crossFadeTime, stateLayer);
    }
    // Reached without a target too, so a volume with none set can still remove itself.
    if (selfDestroy)
        world().destroy(gameObject());
}

} // namespace hari::world
