#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::flow {

/// A continue button: sends the player through the loading scene to the saved scene, or to
/// `starter` when none is saved.
class LoadGame final : public Component {
public:
    /// Scene to begin when no scene name is stored.
    std::string starter = "Start";
    /// The loading scene.
    std::string loader = "LoadingScreen";

    /// Continues the saved game.
    void Load();

    static void describe(TypeBuilder<LoadGame>& t) {
        t.field("starter", &LoadGame::starter).field("loader", &LoadGame::loader).operation("Load", &LoadGame::Load);
    }
};

/// The continue button of the story: like LoadGame, except that a game saved in "Morning" or
/// "Night" continues in "Home", and one saved in "SchoolNight" in "School".
class LoadGames final : public Component {
public:
    /// Scene to begin when no scene name is stored.
    std::string starter = "Start";
    /// The loading scene.
    std::string loader = "LoadingScreen";

    /// Continues the saved game, redirected.
    void Load();

    static void describe(TypeBuilder<LoadGames>& t) {
        t.field("starter", &LoadGames::starter).field("loader", &LoadGames::loader).operation("Load", &LoadGames::Load);
    }
};

/// The game-over button: shows an interstitial and loads the saved scene directly, or
/// `sceneNew` when none is saved.
class Gameovers final : public Component {
public:
    /// Scene to load when no scene name is stored.
    std::string sceneNew = "Event";

    /// Loads the saved scene again.
    void Load();

    static void describe(TypeBuilder<Gameovers>& t) {
        t.field("sceneNew", &Gameovers::sceneNew).operation("Load", &Gameovers::Load);
    }
};

} // namespace hari::flow
