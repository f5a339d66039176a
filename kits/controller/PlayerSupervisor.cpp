/*
 * Keeps a supervisor and its player character linked in both directions, so that the character's
 * Die reaches characterDied on the supervisor. The link is made in lookAfter, which runs for a
 * character found in the scene as well as for a respawned one. A derived controller opts in to the
 * search after scene loads through followSceneLoads and to replacement through startRespawn.
 */
#include "kits/controller/PlayerSupervisor.h"

#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/core/Log.h"
#include "engine/render/BlendShapes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "kits/controller/MessageLine.h"
#include "kits/controller/ThirdPersonCharacter.h"

namespace hari::kits {

bool PlayerSupervisor::findPlayer() {
    currentPlayer = {};
    currentController = {};
    for (ThirdPersonCharacter* character : world().findObjectsOfType<ThirdPersonCharacter>())
        if (!character->isDead) {
            lookAfter(*character);
            return true;
        }
    return false;
}

MessageLine* PlayerSupervisor::infoLine() const {
    return displayInfoInFadeText ? world().findObjectOfType<MessageLine>() : nullptr;
}

void PlayerSupervisor::startRespawn() { startRoutine(respawn()); }

// The character component goes too; with isDead already set, its onDestroy reports no second
// death.
void PlayerSupervisor::stripPlayer(GameObject& player) {
    for (const auto& part : player.components()) {
        Component* c = part.get();
        const bool looks = dynamic_cast<MeshRenderer*>(c) || dynamic_cast<BlendShapes*>(c) ||
                           dynamic_cast<Animator*>(c) || dynamic_cast<ClipAnimation*>(c);
        if (!looks)
            player.world().destroy(*c);
    }
}

void PlayerSupervisor::followSceneLoads() {
    world().scenes().onSceneLoaded(handle(), [this](const std::string& scene) { onSceneLoaded(scene); });
}

void PlayerSupervisor::onSceneLoaded(const std::string&) { findPlayer(); }

Routine PlayerSupervisor::respawn() {
    if (!playerPrefab) {
        log::info("{} on '{}': no playerPrefab, so no player is respawned", type().name, gameObject().name);
        co_return;
    }
    co_await seconds(respawnTimer);
    // The template reference is tested again because it may have become unset during the wait.
    if (!playerPrefab)
        co_return;
    // The old body is remembered here, since currentPlayer is overwritten below.
    Ref<GameObject> old = currentPlayer;
    GameObject& fresh = spawnPoint ? world().instantiate(*playerPrefab, spawnPoint->position(), spawnPoint->rotation())
                                   : world().instantiate(*playerPrefab);
    if (old) {
        stripPlayer(*old);
        if (destroyBodyAfterDead)
            world().destroy(*old);
    }
    // The root stands in as the player even when the copy has no character; otherwise lookAfter
    // replaces it with the object that carries the character, which may be a child.
    currentPlayer = fresh;
    currentController = {};
    if (auto* character = fresh.getComponentInChildren<ThirdPersonCharacter>())
        lookAfter(*character);
    else
        log::error("{} on '{}': playerPrefab has no ThirdPersonCharacter", type().name, gameObject().name);
}

void PlayerSupervisor::lookAfter(ThirdPersonCharacter& character) {
    currentPlayer = character.gameObject();
    currentController = character;
    character.supervisor = this;
}

} // namespace hari::kits
