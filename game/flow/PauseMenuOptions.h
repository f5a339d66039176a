#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

#include <string>

namespace hari::flow {

/// The title and description of the pause menu's entry under the pointer.
class PauseMenuOptions final : public Component {
public:
    Ref<Text> SelectedItemText, SelectedItemInfoText;
    /// The graphics options shown under "Options".
    Ref<GameObject> OptionsContainer;

    /// Back to the "Resume" entry, options hidden; the pause controller calls it on opening.
    void Init();
    /// Titles the entry `name` and describes it when it is one of the menu's own.
    void OnHoverTextChange(const std::string& name);

    static void describe(TypeBuilder<PauseMenuOptions>& t) {
        t.field("SelectedItemText", &PauseMenuOptions::SelectedItemText)
            .field("SelectedItemInfoText", &PauseMenuOptions::SelectedItemInfoText)
            .field("OptionsContainer", &PauseMenuOptions::OptionsContainer)
            .operation("Init", &PauseMenuOptions::Init)
            .operation("OnHoverTextChange", &PauseMenuOptions::OnHoverTextChange);
    }

private:
    void describeEntry(const char* info, bool showOptions);
};

} // namespace hari::flow
