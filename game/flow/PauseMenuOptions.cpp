/*
 * Shows the title and description of a pause menu entry by looking its name up in a fixed table;
 * Init takes the same path as hovering.
 */
#include "game/flow/PauseMenuOptions.h"

#include "game/shared/Switch.h"

#include <array>

namespace hari::flow {

namespace {

struct Entry {
    const char* name;
    const char* info;
    // True only for "Options", so moving to another listed entry hides the container again.
    bool showOptions;
};

const std::array<Entry, 4> entries{{
    {"Resume", "Resumes the Game.", false},
    {"Options", "Change graphics Options.", true},
    {"Main Menu", "Go back to Main Menu.", false},
    {"Load Game", "Load previously Saved Game.", false},
}};

} // namespace

void PauseMenuOptions::Init() { OnHoverTextChange("Resume"); }

void PauseMenuOptions::OnHoverTextChange(const std::string& name) {
    if (!shared::requireRef(*this, "SelectedItemText", SelectedItemText))
        return;
    SelectedItemText->text = name;
    // Names must match exactly; an unlisted name changes the title but leaves the earlier
    // description and options container in place.
    for (const Entry& entry : entries)
        if (name == entry.name)
            return describeEntry(entry.info, entry.showOptions);
}

void PauseMenuOptions::describeEntry(const char* info, bool showOptions) {
    if (!shared::requireRef(*this, "SelectedItemInfoText", SelectedItemInfoText))
        return;
    SelectedItemInfoText->text = info;
    shared::switchObjects(*this, {{"OptionsContainer", OptionsContainer, showOptions}});
}

} // namespace hari::flow
