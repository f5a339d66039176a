#include "kits/menu/ProfileScreen.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "kits/menu/StoredOptions.h"

namespace hari::kits {

void ProfileScreen::onStart() {
    Close();
    Refresh();
}

void ProfileScreen::Open() {
    Refresh();
    if (panel)
        panel->setActive(true);
}

void ProfileScreen::Close() {
    if (panel)
        panel->setActive(false);
}

void ProfileScreen::Refresh() {
    const Profiles* profiles = world().profiles.get();
    const std::vector<std::string> names = profiles ? profiles->names() : std::vector<std::string>{"Player 1"};
    const int current = profiles ? profiles->current() : 0;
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
    if (index == count && place <= static_cast<int>(slotTexts.size()))
        playAs(profiles->add());
    else if (index >= 0 && index < count)
        playAs(index);
    else
        log::error("ProfileScreen: there is no place {} in the list of players", place);
}

void ProfileScreen::playAs(int index) {
    Profiles& profiles = *world().profiles;
    if (index == profiles.current()) {
        Close();
        return;
    }
    if (!profiles.choose(index))
        return;
    world().useStore(std::make_unique<PreferenceStore>(profiles.storeFolder(index)));
    log::info("Playing as {}", profiles.names()[static_cast<std::size_t>(index)]);
    applyStoredOptions(world());
    world().prefs().setString("sceneToLoad", "MainMenu");
    world().scenes().loadScene(loader);
}

} // namespace hari::kits
