#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "kits/menu/LevelItemsConfiguration.h"

#include <vector>

namespace hari::kits {

/// The menu kit's level-select panel: builds one level item per configured level from a
/// template into its list, and opens and closes the list.
class LevelSelectPanel final : public Component {
public:
    /// A scene without level selection has the panel remove itself and its menu as it starts.
    bool enableLevelSelection = true;
    /// The selectable levels, in list order.
    std::vector<LevelItemsConfiguration> levels;
    /// Template of one entry; its root carries the game's level item.
    Ref<GameObject> itemTemplate;
    /// The menu that holds the list; shown while the panel is open.
    Ref<GameObject> levelMenu;
    /// A menu hidden while the list is open; optional.
    Ref<GameObject> menuToHide;
    /// Where the entries go; the level menu when unset.
    Ref<GameObject> itemParent;
    /// Position of the first entry in its parent, and the step to the next.
    math::Vec2 firstItemPosition{0.0f, 0.0f};
    math::Vec2 itemStep{0.0f, -60.0f};

    /// Builds the entries, or removes the panel when level selection is off.
    void onStart() override;
    /// Opens the list: "LevelSelect_on", keyboard focus on the first entry, "Click".
    void Open();
    /// Closes the list with "LevelSelect_off" and shows the hidden menu again.
    void Close();

    /// The panel of `object` that is still in use, or null.
    static LevelSelectPanel* on(const GameObject& object);

    static void describe(TypeBuilder<LevelSelectPanel>& t) {
        t.field("enableLevelSelection", &LevelSelectPanel::enableLevelSelection)
            .field("levels", &LevelSelectPanel::levels)
            .field("itemTemplate", &LevelSelectPanel::itemTemplate)
            .field("levelMenu", &LevelSelectPanel::levelMenu)
            .field("menuToHide", &LevelSelectPanel::menuToHide)
            .field("itemParent", &LevelSelectPanel::itemParent)
            .field("firstItemPosition", &LevelSelectPanel::firstItemPosition)
            .field("itemStep", &LevelSelectPanel::itemStep)
            .operation("Open", &LevelSelectPanel::Open)
            .operation("Close", &LevelSelectPanel::Close);
    }

private:
    void buildItems();
    void playState(const std::string& state);

    bool removed = false;
    std::vector<Ref<GameObject>> items;
};

} // namespace hari::kits
