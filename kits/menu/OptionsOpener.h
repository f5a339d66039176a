#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace hari::kits {

/// Opens the options screen from a menu that does not hold it: the screen comes from a
/// template of its own, shared by the main menu, the chapter menu and the pause menu.
class OptionsOpener final : public Component {
public:
    /// Opens the world's options screen; logs an error when there is none.
    void Open();

    static void describe(TypeBuilder<OptionsOpener>& t) { t.operation("Open", &OptionsOpener::Open); }
};

} // namespace hari::kits
