/*
 * Writes the active scene and the player's position into the preference store and brings them back
 * later. A save is finished within SaveAt, while a load spans two scenes: Load checks the stored
 * scene, leaves the slot number under "slotLoaded_" and opens the loading scene, and onStart in
 * the scene that comes matches that mark before it starts placePlayer. The position keys carry no
 * slot number, so one stored position serves whichever slot is in use.
 */
#include "kits/menu/QuickSave.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "kits/menu/SceneNames.h"

namespace hari::kits {

namespace {

constexpr const char* presentKey = "QuickSaveDataIsPresent";
// Used as it stands, with no number added. SaveSlotScreen::LoadSlot writes the same key.
constexpr const char* loadedKey = "slotLoaded_";

std::string slotKey(const char* name, int slot) { return name + std::to_string(slot); }

math::Vec3 storedPosition(const PreferenceStore& prefs) {
    return {prefs.getFloat("player.position.x"), prefs.getFloat("player.position.y"),
            prefs.getFloat("player.position.z")};
}

} // namespace

int QuickSave::slot() const { return world().prefs().getInt("quickSaveSlot", 1); }

void QuickSave::onStart() {
    const PreferenceStore& prefs = world().prefs();
    // The slot and the scene must both match, so a scene reached in another way keeps its own
    // starting place for the player.
    if (prefs.getInt(presentKey) == 1 && prefs.hasKey(loadedKey) && prefs.getInt(loadedKey) == slot() &&
        prefs.getString(slotKey("slot_sceneName_", slot())) == world().scenes().activeScene())
        startRoutine(placePlayer());
}

// The scene's own start places the player first; the saved place wins a frame later.
Routine QuickSave::placePlayer() {
    co_await nextFrame();
    // Deleted before the player is looked up, so the mark is spent even when there is nobody to
    // move.
    world().prefs().deleteKey(loadedKey);
    if (GameObject* player = world().findWithTag("Player"))
        player->setPosition(storedPosition(world().prefs()));
    else
        log::warning("QuickSave on '{}': the scene has no player to put back", gameObject().name);
}

void QuickSave::onUpdate() {
    const Input& input = world().input;
    // When both keys go down in the same frame, only the save happens.
    if (input.getKeyDown(saveKey))
        Save();
    else if (input.getKeyDown(loadKey))
        Load();
}

// Stores 0 as the save point, replacing a number that a SavePoint left in this slot.
void QuickSave::Save() { SaveAt(0); }

void QuickSave::SaveAt(int savePoint) {
    GameObject* player = world().findWithTag("Player");
    if (!player) {
        log::warning("QuickSave on '{}': there is no player to save", gameObject().name);
        return;
    }
    PreferenceStore& prefs = world().prefs();
    const int n = slot();
    const std::string& scene = world().scenes().activeScene();
    const math::Vec3 at = player->position();
    // SaveSlotScreen takes a slot as filled when this key exists, so a quick save is listed there
    // too.
    prefs.setInt(slotKey("slot_", n), n);
    prefs.setString(slotKey("slot_saveName_", n),
                    "Quick save: " + scene + ", day " + std::to_string(prefs.getInt("Day")));
    prefs.setString(slotKey("slot_sceneName_", n), scene);
    prefs.setInt(slotKey("saveTriggerId_", n), savePoint);
    prefs.setFloat("player.position.x", at.x);
    prefs.setFloat("player.position.y", at.y);
    prefs.setFloat("player.position.z", at.z);
    prefs.setInt(presentKey, 1);
    prefs.save();
    if (MessageLine* line = message.get())
        line->Show("Game saved");
}

void QuickSave::Load() {
    PreferenceStore& prefs = world().prefs();
    if (prefs.getInt(presentKey) != 1) {
        log::warning("QuickSave: there is no quick save to load");
        if (MessageLine* line = message.get())
            line->Show("No quick save yet");
        return;
    }
    const int n = slot();
    const std::string sceneKey = slotKey("slot_sceneName_", n);
    const std::string scene = prefs.getString(sceneKey);
    // A refused scene returns before anything is written, so no request is left behind for a later
    // scene to act on.
    if (!isBuildScene(world(), sceneKey, scene))
        return;
    prefs.setInt(loadedKey, n);
    prefs.setString("sceneToLoad", scene);
    world().scenes().loadScene(loader);
}

} // namespace hari::kits
