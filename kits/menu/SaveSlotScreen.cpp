/*
 * Shows, saves, loads and deletes numbered game slots kept in the preference store. The key
 * "slot_" + n alone decides whether slot n is taken; the other keys hold its details. Saving and
 * deleting end in Refresh, so the texts follow the store, while loading leaves the target scene in
 * the store for the loading scene.
 */
#include "kits/menu/SaveSlotScreen.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "kits/menu/SceneNames.h"

namespace hari::kits {

namespace {

std::string key(const char* name, int slot) { return name + std::to_string(slot); }

} // namespace

void SaveSlotScreen::onEnable() { Refresh(); }

bool SaveSlotScreen::validSlot(int slot) const {
    if (slot >= 1)
        return true;
    log::error("SaveSlotScreen: there is no slot {}; slots count from 1", slot);
    return false;
}

void SaveSlotScreen::Refresh() {
    const PreferenceStore& prefs = world().prefs();
    for (std::size_t i = 0; i < slotTexts.size(); ++i) {
        Text* text = slotTexts[i].get();
        if (!text)
            continue;
        // Texts count from 0 and slots from 1, so slotTexts[0] shows slot 1. An unset text is
        // skipped without shifting the numbers after it.
        const int slot = static_cast<int>(i) + 1;
        text->text = prefs.hasKey(key("slot_", slot))
                         ? std::to_string(slot) + ". " + prefs.getString(key("slot_saveName_", slot))
                         : std::to_string(slot) + ". Empty";
    }
}

void SaveSlotScreen::SaveSlot(int slot) {
    if (!validSlot(slot))
        return;
    PreferenceStore& prefs = world().prefs();
    const std::string& scene = world().scenes().activeScene();
    prefs.setInt(key("slot_", slot), slot);
    // In scene "Home" with Day at 3, slot 1 is later listed as "1. Home, day 3".
    prefs.setString(key("slot_saveName_", slot), scene + ", day " + std::to_string(prefs.getInt("Day")));
    prefs.setString(key("slot_sceneName_", slot), scene);
    prefs.setFloat(key("slot_savePercentage_", slot), 0.0f);
    prefs.save();
    Refresh();
}

void SaveSlotScreen::LoadSlot(int slot) {
    if (!validSlot(slot))
        return;
    PreferenceStore& prefs = world().prefs();
    if (!prefs.hasKey(key("slot_", slot))) {
        log::warning("SaveSlotScreen: slot {} is empty", slot);
        return;
    }
    const std::string sceneKey = key("slot_sceneName_", slot);
    const std::string scene = prefs.getString(sceneKey);
    // Checked before the writes below, so a refused slot leaves "slotLoaded_" and "sceneToLoad"
    // unchanged.
    if (!isBuildScene(world(), sceneKey, scene))
        return;
    prefs.setInt("slotLoaded_", slot);
    prefs.setString("sceneToLoad", scene);
    world().scenes().loadScene(loader);
}

void SaveSlotScreen::DeleteSlot(int slot) {
    if (!validSlot(slot))
        return;
    PreferenceStore& prefs = world().prefs();
    for (const char* name : {"slot_", "slot_saveName_", "slot_sceneName_", "slot_savePercentage_"})
        prefs.deleteKey(key(name, slot));
    Refresh();
}

} // namespace hari::kits
