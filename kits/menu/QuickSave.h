#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "kits/controller/MessageLine.h"

#include <string>

namespace hari::kits {

/// The menu kit's quick save: a key (or a save point, or a button) keeps the scene and the
/// player's position in the quick-save slot ("quickSaveSlot", 1 when the main menu has not
/// set it) with "QuickSaveDataIsPresent" = 1 and "player.position.x/y/z"; quick load opens
/// that scene through the loading scene, and when it starts the player stands where the
/// save was made.
class QuickSave final : public Component {
public:
    /// Keys that quick save and quick load while the game plays.
    std::string saveKey = "f6";
    std::string loadKey = "f9";
    /// The loading scene a quick load goes through.
    std::string loader = "LoadingScreen";
    /// Tells the player that the game was saved; none keeps quiet.
    Ref<MessageLine> message;

    /// Puts the player back where a quick load asked.
    void onStart() override;
    /// Quick saves or loads when their keys go down.
    void onUpdate() override;

    /// Keeps the scene and the player's position in the quick-save slot, durable at once.
    void Save();
    /// Keeps them as Save does, noting `savePoint` as the save point used.
    void SaveAt(int savePoint);
    /// Opens the quick save's scene through the loading scene; warns when there is none.
    void Load();

    static void describe(TypeBuilder<QuickSave>& t) {
        t.field("saveKey", &QuickSave::saveKey)
            .field("loadKey", &QuickSave::loadKey)
            .field("loader", &QuickSave::loader)
            .field("message", &QuickSave::message)
            .operation("Save", &QuickSave::Save)
            .operation("SaveAt", &QuickSave::SaveAt)
            .operation("Load", &QuickSave::Load);
    }

private:
    int slot() const;
    Routine placePlayer();
};

} // namespace hari::kits
