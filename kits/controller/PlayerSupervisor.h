#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::kits {

class MessageLine;
class ThirdPersonCharacter;

/// The package's part of a game controller: it finds the player character after every scene
/// load, brings a new one from `playerPrefab` when the old one has died, strips a dead body
/// and writes notices on the message line. A game derives its controller from it and decides
/// what a death means.
class PlayerSupervisor : public Component {
public:
    /// A dead player is replaced by a copy of this template; none means no respawn.
    Ref<GameObject> playerPrefab;
    /// Where a respawned player appears; the template's own placement when unset.
    Ref<GameObject> spawnPoint;
    /// Seconds of game time between a death and its consequence.
    float respawnTimer = 4.0f;
    /// Destroy a dead player's body rather than leave it lying.
    bool destroyBodyAfterDead = false;
    /// Write notices on the message line.
    bool displayInfoInFadeText = true;
    /// The live player and its character.
    Ref<GameObject> currentPlayer;
    Ref<ThirdPersonCharacter> currentController;

    /// Called by a character this supervisor looks after when it dies.
    virtual void characterDied(GameObject& player) = 0;

    /// Looks for the first living player character of the scene and looks after it; false
    /// (with both references cleared) when the scene has none.
    bool findPlayer();
    /// The message line when notices are wanted and the scene has one, else null.
    MessageLine* infoLine() const;
    /// Starts the respawn sequence: after `respawnTimer`, a new player from `playerPrefab` at
    /// `spawnPoint` replaces the current one. Without a template there is nothing to bring.
    void startRespawn();
    /// Takes every component but its looks (renderers and animation) off a dead player, so
    /// the body stays and does nothing.
    static void stripPlayer(GameObject& player);

protected:
    /// From now on, runs onSceneLoaded after every scene load while this component lives.
    void followSceneLoads();
    /// After a scene load: finds the player of the new scene.
    virtual void onSceneLoaded(const std::string& scene);

private:
    Routine respawn();
    void lookAfter(ThirdPersonCharacter& character);
};

} // namespace hari::kits
