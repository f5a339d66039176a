#pragma once

#include "engine/core/Component.h"
#include "engine/core/RecordBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace hari::kits {

/// A stored integer that tells how far the story has gone, and the value that counts as all of
/// the way: a slot's progress is the mean of its milestones' shares.
struct SlotMilestone {
    std::string key;
    int target = 1;

    static void describe(RecordBuilder<SlotMilestone>& t) {
        t.field("key", &SlotMilestone::key)
            .field("target", &SlotMilestone::target)
            .check("target", [](const SlotMilestone& m) { return m.target >= 1 ? "" : "must be 1 or more"; });
    }
};

/// The menu kit's save-slot screen. A slot n is kept under "slot_" + n (the slot number),
/// "slot_saveName_" + n, "slot_sceneName_" + n and "slot_savePercentage_" + n; loading one
/// writes "slotLoaded_" = n and "sceneToLoad" = its scene and opens the loading scene.
class SaveSlotScreen final : public Component {
public:
    /// One text per slot, slot 1 first; each shows the slot's name or "Empty".
    std::vector<Ref<Text>> slotTexts;
    /// The loading scene opened by a load.
    std::string loader = "LoadingScreen";
    /// What a save measures its progress by; with none, a slot's progress stays 0 and is not
    /// shown.
    std::vector<SlotMilestone> milestones;

    /// Shows the slots each time the screen is shown.
    void onEnable() override;
    /// Shows the screen (its own object), filled from the store.
    void Open();
    /// Hides the screen.
    void Close();
    /// Fills the slot texts from the store.
    void Refresh();
    /// Saves the active scene into `slot` and makes it durable at once.
    void SaveSlot(int slot);
    /// Continues the game of `slot` through the loading scene; an empty slot, or one whose
    /// scene is not in the build list, is refused with an error.
    void LoadSlot(int slot);
    /// Empties `slot`.
    void DeleteSlot(int slot);

    static void describe(TypeBuilder<SaveSlotScreen>& t) {
        t.field("slotTexts", &SaveSlotScreen::slotTexts)
            .field("loader", &SaveSlotScreen::loader)
            .field("milestones", &SaveSlotScreen::milestones)
            .operation("Open", &SaveSlotScreen::Open)
            .operation("Close", &SaveSlotScreen::Close)
            .operation("Refresh", &SaveSlotScreen::Refresh)
            .operation("SaveSlot", &SaveSlotScreen::SaveSlot)
            .operation("LoadSlot", &SaveSlotScreen::LoadSlot)
            .operation("DeleteSlot", &SaveSlotScreen::DeleteSlot);
    }

    /// The store's progress by `milestones`, as a percentage from 0 to 100.
    float progress() const;

private:
    bool validSlot(int slot) const;
};

} // namespace hari::kits
