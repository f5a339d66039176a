#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

#include <string>
#include <vector>

namespace hari::kits {

/// The menu kit's player screen, local to the device: it lists the players of the data
/// folder, each with a store of its own, and picks one or adds a new one. Picking another
/// player writes "sceneToLoad" = "MainMenu" into that player's store and opens the main menu
/// again through the loading scene, now with that player's progress and settings. A new
/// player is named first, and the one playing can be renamed: the name goes into the list
/// and into the player's own store as "playerName".
class ProfileScreen final : public Component {
public:
    /// The screen, hidden until opened.
    Ref<GameObject> panel;
    /// One text per place in the list, the first player first.
    std::vector<Ref<Text>> slotTexts;
    /// Says who is playing (optional).
    Ref<Text> currentText;
    /// Shown while a player is named (optional: without it new players keep "Player <n>").
    Ref<GameObject> namePanel;
    /// Where the name is typed; its onSubmit calls NameChosen and its onCancel NameCancelled.
    Ref<TextField> nameField;
    /// The loading scene that opens the main menu.
    std::string loader = "LoadingScreen";

    /// Starts closed, saying who plays.
    void onStart() override;
    /// Shows the list.
    void Open();
    /// Hides the list.
    void Close();
    /// Plays as player `place` (from 1); the first empty place names and adds a new player.
    void Choose(int place);
    /// Asks for a new name for the player playing now.
    void Rename();
    /// Takes the name in the field: a new player is added and played as, the one playing
    /// renamed. An empty name leaves a new player "Player <n>" and the renamed one as it was.
    void NameChosen();
    /// Leaves the naming without a change.
    void NameCancelled();
    /// Fills the texts.
    void Refresh();

    static void describe(TypeBuilder<ProfileScreen>& t) {
        t.field("panel", &ProfileScreen::panel)
            .field("slotTexts", &ProfileScreen::slotTexts)
            .field("currentText", &ProfileScreen::currentText)
            .field("namePanel", &ProfileScreen::namePanel)
            .field("nameField", &ProfileScreen::nameField)
            .field("loader", &ProfileScreen::loader)
            .operation("Open", &ProfileScreen::Open)
            .operation("Close", &ProfileScreen::Close)
            .operation("Choose", &ProfileScreen::Choose)
            .operation("Rename", &ProfileScreen::Rename)
            .operation("NameChosen", &ProfileScreen::NameChosen)
            .operation("NameCancelled", &ProfileScreen::NameCancelled)
            .operation("Refresh", &ProfileScreen::Refresh);
    }

private:
    void playAs(int index);
    void askName(const std::string& name, bool adding);
    void closeNaming();

    // The name asked for belongs to a player still to be added.
    bool naming = false;
};

} // namespace hari::kits
