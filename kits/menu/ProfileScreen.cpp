/*
 * Lists the players and moves the game from one to another. Choose() leads straight to playAs()
 * for a listed player, or through askName() and NameChosen() for a new one; the naming flag
 * carries between those two whether the name is for a new player or a rename. playAs() swaps the
 * world's preference store for the chosen player's and leaves through the loading scene. Without
 * profiles the screen shows one player and refuses to switch or rename.
 */
#include "kits/menu/ProfileScreen.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "kits/menu/StoredOptions.h"

namespace hari::kits {

namespace {

constexpr const char* nameKey = "playerName";

// Spaces at either end of a typed name are slips, not part of it.
std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    // " Ann " has its first letter at 1 and its last at 3, so 3 - 1 + 1 = 3 letters are kept. All
    // spaces give an empty string, which NameChosen() takes as no name.
    return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

} // namespace

void ProfileScreen::onStart() {
    closeNaming();
    Close();
    Refresh();
}

void ProfileScreen::Open() {
    Refresh();
    if (panel)
        panel->setActive(true);
}

void ProfileScreen::Close() {
    closeNaming();
    if (panel)
        panel->setActive(false);
}

void ProfileScreen::Refresh() {
    const Profiles* profiles = world().profiles.get();
    const std::vector<std::string> names = profiles ? profiles->names() : std::vector<std::string>{"Player 1"};
    const int current = profiles ? profiles->current() : 0;
    // With two players and four texts, the third reads "3. New player" and the fourth "4. -";
    // Choose() counts places the same way.
    for (std::size_t i = 0; i < slotTexts.size(); ++i) {
        Text* text = slotTexts[i].get();
        if (!text)
            continue;
        const std::string place = std::to_string(i + 1) + ". ";
        if (i < names.size())
            text->text = place + names[i] + (static_cast<int>(i) == current ? " (playing)" : "");
        else
            text->text = i == names.size() && profiles ? place + "New player" : place + "-";
    }
    if (Text* text = currentText.get())
        text->text = "Playing as " + names[static_cast<std::size_t>(current)];
}

void ProfileScreen::Choose(int place) {
    Profiles* profiles = world().profiles.get();
    if (!profiles) {
        log::warning("ProfileScreen: this run keeps its store in memory, so it has one player only");
        return;
    }
    const int index = place - 1;
    const int count = static_cast<int>(profiles->names().size());
    // With two players, place 3 is index 2 and adds one, but only if the screen has a third text
    // to show it.
    if (index == count && place <= static_cast<int>(slotTexts.size()))
        askName("", true);
    else if (index >= 0 && index < count)
        playAs(index);
    else
        log::error("ProfileScreen: there is no place {} in the list of players", place);
}

void ProfileScreen::Rename() {
    const Profiles* profiles = world().profiles.get();
    if (!profiles) {
        log::warning("ProfileScreen: this run keeps its store in memory, so its player cannot be renamed");
        return;
    }
    askName(profiles->names()[static_cast<std::size_t>(profiles->current())], false);
}

void ProfileScreen::askName(const std::string& name, bool adding) {
    TextField* field = nameField.get();
    if (!field || !namePanel) {
        // A screen without a naming panel adds players under their numbers, as it always did.
        if (adding)
            playAs(world().profiles->add());
        else
            log::error("ProfileScreen '{}': no namePanel and nameField to rename the player with", gameObject().id);
        return;
    }
    naming = adding;
    namePanel->setActive(true);
    field->text = name;
    field->edit();
}

void ProfileScreen::NameChosen() {
    Profiles* profiles = world().profiles.get();
    const std::string name = nameField ? trimmed(nameField->text) : std::string();
    // Copied first because closeNaming() resets the flag.
    const bool adding = naming;
    closeNaming();
    if (!profiles)
        return;
    if (adding) {
        const int index = profiles->add();
        // An empty name still adds the player, under the name add() left it with. The rename comes
        // before playAs(), which copies the name from the list into the new store.
        if (!name.empty())
            profiles->rename(index, name);
        playAs(index);
        return;
    }
    if (!name.empty() && profiles->rename(profiles->current(), name))
        world().prefs().setString(nameKey, name);
    Refresh();
}

void ProfileScreen::NameCancelled() { closeNaming(); }

void ProfileScreen::closeNaming() {
    naming = false;
    if (namePanel)
        namePanel->setActive(false);
}

void ProfileScreen::playAs(int index) {
    Profiles& profiles = *world().profiles;
    if (index == profiles.current()) {
        Close();
        return;
    }
    if (!profiles.choose(index))
        return;
    // From here prefs() is the chosen player's store, so writing the name, applying the options
    // and setting the scene to load must come after this line.
    world().useStore(std::make_unique<PreferenceStore>(profiles.storeFolder(index)));
    world().prefs().setString(nameKey, profiles.names()[static_cast<std::size_t>(index)]);
    log::info("Playing as {}", profiles.names()[static_cast<std::size_t>(index)]);
    applyStoredOptions(world());
    world().prefs().setString("sceneToLoad", "MainMenu");
    world().scenes().loadScene(loader);
}

} // namespace hari::kits
