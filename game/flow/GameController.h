#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "kits/controller/PlayerSupervisor.h"
#include "kits/controller/ThirdPersonCharacter.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace hari::flow {

/// The one component that lives on across scene loads: it looks after the player character,
/// shows the game-over panel after a death, quits to the main menu, quick-saves the scene, and
/// keeps the player's level, experience bar and level-up rewards in the store.
class GameController final : public kits::PlayerSupervisor {
public:
    /// Seconds between quitting and returning to the main menu.
    float respawnTimers = 0.0f;
    /// The player object that died.
    Ref<GameObject> oldPlayer;
    /// The game-over panel, and the interface and on-screen controls it replaces.
    Ref<GameObject> modar;
    Ref<GameObject> hilang;
    Ref<GameObject> kontrol;
    /// The camera rig, destroyed on the way to the main menu.
    Ref<GameObject> kamera;
    int level = 1;
    /// Level-ups from this level on grant nothing.
    int maxLevel = 99;
    /// Copies of the character's maxima, refreshed before they are stored.
    int maxHealth = 100;
    int maxStamina = 100;
    Ref<Text> lvText;
    /// The level-up banner, shown for 3 seconds (optional).
    Ref<GameObject> hore;
    /// Experience as last stored or loaded.
    int playerExp = 0;
    Ref<Slider> expSlider;
    /// Experience inside the current level.
    float currentExp = 0.0f;
    /// Experience per level, the same for every level.
    float maxExp = 100.0f;
    /// Points per second of the extra fill a gain that leaves the bar short adds.
    float expGainRate = 1.0f;
    /// Shows "EXP: " and the experience (optional).
    Ref<Text> expText;
    /// Keep the controller's object alive across scene loads.
    bool dontDestroyOnLoad = true;

    /// The controller in charge, or null.
    static GameController* instance();

    /// Becomes the instance (or leaves, when there already is one), finds the player, loads
    /// the player's data and shows it.
    void onStart() override;
    /// Stores the player's data when the controller in charge is taken away, as a teleporter
    /// takes it.
    void onDestroy() override;
    void characterDied(GameObject& player) override;

    /// A death: respawn when there is a template, else the game-over panel `respawnTimer` later.
    void OnCharacterDead(GameObject* player);
    /// Shows an advertisement and, once it has closed, the game-over panel in place of the
    /// interface.
    void Gameover();
    /// Leaves for the main menu `respawnTimers` after the advertisement it shows has closed,
    /// without interface, game-over panel or camera.
    void Quitgame();
    /// Loads the main menu, clearing away a dead body.
    void Backtomenu();
    /// Loads the scene in play afresh, clearing away a dead body.
    void ResetScene();
    /// Quick save of the scene in play.
    void SaveGames();
    /// Quick load of the saved scene; nothing when it is the one in play.
    void LoadGames();
    /// Adds `amount` points and levels up for every full bar.
    void GainExperience(int amount);
    void CheckLevelUp();
    /// One level: more health and stamina up to their caps, stored, with the banner.
    void LevelUp();
    /// `count` level-ups in one go: each raises the level and, below the caps, the maxima;
    /// one line is logged and, when any was rewarded, one save made and the banner shown.
    void levelUps(int count);
    void SavePlayerData();
    void LoadPlayerData();

    static void describe(TypeBuilder<GameController>& t);

protected:
    /// Stores what was earned, finds the new scene's player, gives it the maxima earned so
    /// far, and shows the controller's interface only in scenes that have a player.
    void onSceneLoaded(const std::string& scene) override;

private:
    Routine ngilang();
    /// Stores level, experience and maxima when this is the controller in charge, with or
    /// without a player in the scene: the application ends, the scene changes, or the
    /// controller is taken away, and nothing earned inside a level may be lost.
    void keepProgress();
    void writePlayerData();
    /// Runs `then` once no advertisement covers the screen, unless the scene changed meanwhile.
    Routine afterAdvertisement(std::function<void()> then);
    static void hidePanels(std::initializer_list<Ref<GameObject>> panels);
    void copyMaxima();
    bool raiseMaxima();
    void stripOldPlayer();
};

} // namespace hari::flow
