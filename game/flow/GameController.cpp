#include "game/flow/GameController.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/events/EventTableStore.h"
#include "game/progression/ExperienceBar.h"
#include "game/progression/PlayerData.h"
#include "game/shared/Switch.h"
#include "kits/controller/MessageLine.h"
#include "kits/menu/PauseController.h"

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace hari::flow {

namespace {

// A static inside a function is built on first use, so it exists whenever the first controller
// asks for it.
Ref<GameController>& theInstance() {
    static Ref<GameController> instance;
    return instance;
}

const char* const mainMenuScene = "MainMenu";
// The continue buttons read the same key, so changing it here alone would cut them off from the
// saved scene.
const char* const sceneNameKey = "sceneName";
const char* const savedKey = "Saved";
/// The maxima the player starts a new game with.
const int startingMaxHealth = 100;
const float startingMaxStamina = 100.0f;

} // namespace

GameController* GameController::instance() { return theInstance().get(); }

void GameController::onStart() {
    if (GameController* other = instance(); other && other != this) {
        world().destroy(gameObject());
        return;
    }
    theInstance() = this;
    if (dontDestroyOnLoad)
        gameObject().root().dontDestroyOnLoad = true;
    gameObject().name += " Instance";
    followSceneLoads();
    world().onApplicationQuit(handle(), [this] { keepProgress(); });
    world().onApplicationPause(handle(), [this](bool away) {
        if (away)
            keepProgress();
    });
    // Leaving for the main menu from the pause menu saves the game where the player left it.
    if (auto* pause = gameObject().getComponentInChildren<kits::PauseController>())
        pause->onMainMenu(handle(), [this] { SaveGames(); });
    if (kits::MessageLine* line = infoLine())
        line->Show("Init Scene");
    findPlayer();
    LoadPlayerData();
    // The text would otherwise keep the template's until the first gain.
    progression::showExp(expText, currentExp, true);
    if (!progression::resetBar(*this))
        return;
    if (shared::requireRef(*this, "currentController", currentController))
        copyMaxima();
}

void GameController::onDestroy() { keepProgress(); }

void GameController::onSceneLoaded(const std::string& scene) {
    keepProgress();
    PlayerSupervisor::onSceneLoaded(scene);
    // The new scene's player comes with the scene's maxima; the ones earned so far win.
    if (currentController) {
        currentController->maxHealth = maxHealth;
        currentController->maxStamina = static_cast<float>(maxStamina);
    }
    // The interface came along from the last scene, maybe still showing its game over.
    const bool inPlay = static_cast<bool>(currentPlayer);
    for (const Ref<GameObject>& child : gameObject().children())
        if (child)
            child->setActive(inPlay);
    if (!inPlay)
        return;
    for (const auto& [panel, shown] : {std::pair{modar, false}, std::pair{hilang, true}, std::pair{kontrol, true}})
        if (panel)
            panel->setActive(shown);
}

void GameController::characterDied(GameObject& player) { OnCharacterDead(&player); }

void GameController::OnCharacterDead(GameObject* player) {
    // Kept before the paths split, so the body can still be found when the scene is left or
    // restarted.
    oldPlayer = player;
    if (playerPrefab) {
        startRespawn();
        return;
    }
    if (kits::MessageLine* line = infoLine())
        line->Show("Restarting Scene...");
    invoke("Gameover", respawnTimer);
}

void GameController::Gameover() {
    world().ads().showInterstitial();
    if (!world().ads().screen()) {
        shared::switchObjects(*this, {{"modar", modar, true}, {"hilang", hilang, false}, {"kontrol", kontrol, false}});
        return;
    }
    // An advertisement covers the screen: the interface goes now, and the game-over panel
    // comes once the advertisement has closed, so its text is never drawn under one.
    hidePanels({hilang, kontrol});
    startRoutine(afterAdvertisement([this] {
        shared::switchObjects(*this, {{"modar", modar, true}, {"hilang", hilang, false}, {"kontrol", kontrol, false}});
    }));
}

void GameController::Quitgame() {
    if (playerPrefab) {
        startRespawn();
        return;
    }
    if (infoLine())
        startRespawn();
    // Quitting from the game-over panel: the panel goes before the advertisement comes.
    hidePanels({modar});
    world().ads().showInterstitial();
    if (!shared::switchObjects(*this, {{"hilang", hilang, false}, {"kontrol", kontrol, false}}))
        return;
    // The main menu waits for the advertisement too, rather than loading under it.
    startRoutine(afterAdvertisement([this] { invoke("Backtomenu", respawnTimers); }));
    if (kamera)
        world().destroy(*kamera);
}

void GameController::hidePanels(std::initializer_list<Ref<GameObject>> panels) {
    for (const Ref<GameObject>& panel : panels)
        if (panel)
            panel->setActive(false);
}

Routine GameController::afterAdvertisement(std::function<void()> then) {
    const std::string scene = world().scenes().activeScene();
    while (world().ads().screen())
        co_await nextFrame();
    // A scene that changed meanwhile has panels of its own.
    if (world().scenes().activeScene() == scene)
        then();
}

void GameController::Backtomenu() {
    // The body is stripped whether or not it is then destroyed; destroyBodyAfterDead decides only
    // the second step.
    stripOldPlayer();
    world().scenes().loadScene(mainMenuScene);
    if (oldPlayer && destroyBodyAfterDead)
        world().destroy(*oldPlayer);
    // This method can also be called directly, without Quitgame, so it deals with the camera
    // itself.
    if (kamera)
        world().destroy(*kamera);
}

void GameController::ResetScene() {
    stripOldPlayer();
    world().scenes().loadScene(world().scenes().activeScene());
    if (oldPlayer && destroyBodyAfterDead)
        world().destroy(*oldPlayer);
}

// Does nothing when no death has been recorded, so callers need no check of their own.
void GameController::stripOldPlayer() {
    if (oldPlayer)
        stripPlayer(*oldPlayer);
}

void GameController::SaveGames() {
    PreferenceStore& prefs = world().prefs();
    prefs.setString(sceneNameKey, world().scenes().activeScene());
    events::storeEventTables(prefs);
    prefs.save();
    world().ads().showInterstitial();
    prefs.setInt(savedKey, 1);
}

void GameController::LoadGames() {
    const PreferenceStore& prefs = world().prefs();
    if (!prefs.hasKey(sceneNameKey)) {
        log::warning("No saved game data found.");
        return;
    }
    const std::string saved = prefs.getString(sceneNameKey);
    SceneManager& scenes = world().scenes();
    // Leaving early keeps the scene in play as it is instead of restarting it.
    if (saved == scenes.activeScene())
        return;
    // A negative index means the name is not in the build list, so it is refused before any load
    // is requested.
    if (scenes.buildIndex(saved) < 0) {
        log::error("GameController: the stored {} '{}' is not a scene of the build list; the game stays here",
                   sceneNameKey, saved);
        return;
    }
    scenes.loadScene(saved);
}

void GameController::GainExperience(int amount) { progression::gainExperience(*this, amount); }

void GameController::CheckLevelUp() { progression::checkLevelUp(*this); }

void GameController::LevelUp() { levelUps(1); }

void GameController::levelUps(int count) {
    progression::logLevelUps(count, progression::levelsAbove(level, count));
    bool belowMax = false;
    bool maxed = false;
    bool rewarded = false;
    for (int i = 0; i < count; ++i) {
        level = progression::nextLevel(level);
        if (level >= maxLevel) {
            maxed = true;
            continue;
        }
        belowMax = true;
        // Without the bar or the character a level-up stops before the maxima; the missing one
        // is reported once, below.
        if (expSlider && currentController && raiseMaxima())
            rewarded = true;
    }
    if (maxed)
        log::info("Maximum level reached. Cannot gain more experience.");
    if (!belowMax || !shared::requireRef(*this, "expSlider", expSlider))
        return;
    expSlider->setValue(currentExp);
    progression::showExp(expText, currentExp, false);
    if (!shared::requireRef(*this, "currentController", currentController) || !rewarded)
        return;
    SavePlayerData();
    if (!shared::requireRef(*this, "lvText", lvText))
        return;
    lvText->text = std::to_string(level);
    startRoutine(ngilang());
}

// One level's reward: 5 more health and stamina, until either passes its cap. The raise that
// passes it stays; true when the level-up is still rewarded (saved, shown, with the banner).
bool GameController::raiseMaxima() {
    int& health = currentController->maxHealth;
    health = health > std::numeric_limits<int>::max() - 5 ? std::numeric_limits<int>::max() : health + 5;
    if (health > 299)
        return false;
    currentController->maxStamina += 5.0f;
    return currentController->maxStamina < 300.0f;
}

Routine GameController::ngilang() {
    if (!hore)
        co_return;
    hore->setActive(true);
    co_await seconds(3.0f);
    // Tested again because the banner may have been destroyed during the wait.
    if (hore)
        hore->setActive(false);
}

void GameController::SavePlayerData() {
    if (!shared::requireRef(*this, "currentController", currentController))
        return;
    copyMaxima();
    writePlayerData();
}

void GameController::keepProgress() {
    if (instance() != this)
        return;
    // Without a player (the menu, or the player already taken) the copies hold what was earned.
    if (currentController)
        copyMaxima();
    events::storeEventTables(world().prefs());
    writePlayerData();
}

void GameController::writePlayerData() { progression::savePlayerData(*this); }

void GameController::LoadPlayerData() {
    const PreferenceStore& prefs = world().prefs();
    if (!prefs.hasKey(progression::playerLevelKey)) {
        level = 1;
        if (!shared::requireRef(*this, "currentController", currentController))
            return;
        currentController->maxHealth = startingMaxHealth;
        currentController->maxStamina = startingMaxStamina;
        log::info("No saved data found, starting with default values.");
        return;
    }
    level = prefs.getInt(progression::playerLevelKey);
    playerExp = prefs.getInt(progression::playerExpKey);
    currentExp = static_cast<float>(playerExp);
    // A store with the level but not the maxima keeps the starting ones rather than zero. The
    // copies take them too, so a controller that starts with no player still stores them back.
    maxHealth = prefs.getInt(progression::playerMaxHealthKey, startingMaxHealth);
    maxStamina = prefs.getInt(progression::playerMaxStaminaKey, static_cast<int>(startingMaxStamina));
    if (!shared::requireRef(*this, "currentController", currentController))
        return;
    currentController->maxHealth = maxHealth;
    currentController->maxStamina = static_cast<float>(maxStamina);
    if (shared::requireRef(*this, "lvText", lvText))
        lvText->text = std::to_string(level);
}

void GameController::copyMaxima() {
    maxHealth = currentController->maxHealth;
    // A scene may give the character any stamina; the copy the store keeps stays an integer.
    maxStamina = progression::storedWhole(currentController->maxStamina);
}

// A maxExp of 0 or less gets a message, since levels are counted in bars of that length.
void GameController::describe(TypeBuilder<GameController>& t) {
    t.field("playerPrefab", &GameController::playerPrefab)
        .field("spawnPoint", &GameController::spawnPoint)
        .field("respawnTimer", &GameController::respawnTimer)
        .field("respawnTimers", &GameController::respawnTimers)
        .field("destroyBodyAfterDead", &GameController::destroyBodyAfterDead)
        .field("displayInfoInFadeText", &GameController::displayInfoInFadeText)
        .field("currentPlayer", &GameController::currentPlayer)
        .field("currentController", &GameController::currentController)
        .field("oldPlayer", &GameController::oldPlayer)
        .field("modar", &GameController::modar)
        .field("hilang", &GameController::hilang)
        .field("kontrol", &GameController::kontrol)
        .field("kamera", &GameController::kamera)
        .field("level", &GameController::level)
        .field("maxLevel", &GameController::maxLevel)
        .field("maxHealth", &GameController::maxHealth)
        .field("maxStamina", &GameController::maxStamina)
        .field("lvText", &GameController::lvText)
        .field("hore", &GameController::hore)
        .field("playerExp", &GameController::playerExp)
        .field("expSlider", &GameController::expSlider)
        .field("currentExp", &GameController::currentExp)
        .field("maxExp", &GameController::maxExp)
        .field("expGainRate", &GameController::expGainRate)
        .field("expText", &GameController::expText)
        .field("dontDestroyOnLoad", &GameController::dontDestroyOnLoad)
        .check("maxExp", [](const GameController& c) { return c.maxExp > 0.0f ? "" : "must be above 0"; })
        .operation("OnCharacterDead", &GameController::OnCharacterDead)
        .operation("Gameover", &GameController::Gameover)
        .operation("Quitgame", &GameController::Quitgame)
        .operation("Backtomenu", &GameController::Backtomenu)
        .operation("ResetScene", &GameController::ResetScene)
        .operation("SaveGames", &GameController::SaveGames)
        .operation("LoadGames", &GameController::LoadGames)
        .operation("GainExperience", &GameController::GainExperience)
        .operation("CheckLevelUp", &GameController::CheckLevelUp)
        .operation("LevelUp", &GameController::LevelUp)
        .operation("SavePlayerData", &GameController::SavePlayerData)
        .operation("LoadPlayerData", &GameController::LoadPlayerData);
}

} // namespace hari::flow
