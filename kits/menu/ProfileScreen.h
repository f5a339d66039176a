#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace hari::kits {

/// The menu kit's player screen, local to the device: it lists the players of the data
/// folder, each with a store of its own, and picks one or adds a new one. Picking another
/// player writes "sceneToLoad" = "MainMenu" into that player's store and opens the main menu
/// again through the loading scene, now with that player's progress and settings.
class ProfileScreen final : public Component {
public:
    /// The screen, hidden until opened.
    Ref<GameObject> panel;
    /// One text per place in the list, the first player first.
    std::vector<Ref<Text>> slotTexts;
    /// Says who is playing (optional).
    Ref<Text> currentText;
    /// The loading scene that opens the main menu.
    std::string loader = "LoadingScreen";

    /// Starts closed, saying who plays.
    void onStart() override;
    /// Shows the list.
    void Open();
    /// Hides the list.
    void Close();
    /// Plays as player `place` (from 1); the first empty place adds a new player.
    void Choose(int place);
    /// Fills the texts.
    void Refresh();

    static void describe(TypeBuilder<ProfileScreen>& t) {
        t.field("panel", &ProfileScreen::panel)
            .field("slotTexts", &ProfileScreen::slotTexts)
            .field("currentText", &ProfileScreen::currentText)
            .field("loader", &ProfileScreen::loader)
            .operation("Open", &ProfileScreen::Open)
            .operation("Close", &ProfileScreen::Close)
            .operation("Choose", &ProfileScreen::Choose)
            .operation("Refresh", &ProfileScreen::Refresh);
    }

private:
    void playAs(int index);
};

} // namespace hari::kits
