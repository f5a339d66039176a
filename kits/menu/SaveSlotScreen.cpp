/*
 * Keeps numbered save slots in the preference store and shows them as lines of text. The "slot_"
 * key alone decides whether a slot is filled; its name, scene and percentage are read only to
 * describe or load it. The texts are copies of the store, so SaveSlot and DeleteSlot end with
 * Refresh, while LoadSlot leaves its request in the store and hands over to the loading scene.
 */
#include "kits/menu/SaveSlotScreen.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "kits/menu/SceneNames.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace hari::kits {

namespace {

std::string key(const char* name, int slot) { return name + std::to_string(slot); }

const char* kindName(const PreferenceStore::Value& value) {
    return std::holds_alternative<std::int32_t>(value) ? "an integer"
           : std::holds_alternative<float>(value)      ? "a float"
                                                       : "a string";
}

/// The name a slot shows. A name stored as another kind (another tool's doing) is an error
/// that names the key; the slot then shows the scene it holds, so it never reads as empty.
std::string slotName(const PreferenceStore& prefs, int slot) {
    const std::string nameKey = key("slot_saveName_", slot);
    const auto stored = prefs.all().find(nameKey);
    // A missing name is no error and takes this way out too; only a value of the wrong kind goes
    // on to the log.
    if (stored == prefs.all().end() || std::holds_alternative<std::string>(stored->second))
        return prefs.getString(nameKey);
    log::error("SaveSlotScreen: \"{}\" holds {}, not the slot's name; the slot shows its scene", nameKey,
               kindName(stored->second));
    return prefs.getString(key("slot_sceneName_", slot), "saved game");
}

/// ", 40 %" after a slot's name once its story has gone somewhere; nothing for a slot saved
/// with no milestones, or before any was reached.
std::string shownProgress(const PreferenceStore& prefs, int slot) {
    const float percent = prefs.getFloat(key("slot_savePercentage_", slot));
    // The negated test also turns away a NaN. From 0.5 up, rounding gives at least 1, so "0 %" is
    // not shown.
    if (!(percent >= 0.5f))
        return {};
    return ", " + std::to_string(std::lround(std::min(percent, 100.0f))) + " %";
}

} // namespace

float SaveSlotScreen::progress() const {
    if (milestones.empty())
        return 0.0f;
    const PreferenceStore& prefs = world().prefs();
    double shares = 0.0;
    // The divisor is kept at 1 or more, so a target of 0 cannot divide by zero.
    for (const SlotMilestone& m : milestones)
        shares += std::clamp(static_cast<double>(prefs.getInt(m.key)) / std::max(m.target, 1), 0.0, 1.0);
    return static_cast<float>(100.0 * shares / static_cast<double>(milestones.size()));
}

void SaveSlotScreen::onEnable() { Refresh(); }

void SaveSlotScreen::Open() {
    gameObject().setActive(true);
    // Called directly so that the texts are filled even if the object was active already.
    Refresh();
}

void SaveSlotScreen::Close() { gameObject().setActive(false); }

// Only the lower end is checked: a slot beyond the last text can be stored, but Refresh has no
// line for it.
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
        // An unset text is skipped but keeps its place, so the texts after it still show their own
        // slot numbers.
        if (!text)
            continue;
        const int slot = static_cast<int>(i) + 1;
        text->text = prefs.hasKey(key("slot_", slot))
                         ? std::to_string(slot) + ". " + slotName(prefs, slot) + shownProgress(prefs, slot)
                         : std::to_string(slot) + ". Empty";
    }
}

void SaveSlotScreen::SaveSlot(int slot) {
    if (!validSlot(slot))
        return;
    PreferenceStore& prefs = world().prefs();
    const std::string& scene = world().scenes().activeScene();
    prefs.setInt(key("slot_", slot), slot);
    prefs.setString(key("slot_saveName_", slot), scene + ", day " + std::to_string(prefs.getInt("Day")));
    prefs.setString(key("slot_sceneName_", slot), scene);
    // Worked out once, at the save; the slot goes on showing this figure however far the story
    // moves later.
    prefs.setFloat(key("slot_savePercentage_", slot), progress());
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
    // Checked before the two writes below, so a refused load leaves the store unchanged.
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
    // The percentage must go as well: a later quick save into this slot writes none, and the old
    // one would appear beside its name.
    for (const char* name : {"slot_", "slot_saveName_", "slot_sceneName_", "slot_savePercentage_"})
        prefs.deleteKey(key(name, slot));
    Refresh();
}

} // namespace hari::kits
