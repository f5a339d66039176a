/*
 * Looks the options screen up afresh at each call, so no reference to it is held between one
 * opening and the next.
 */
#include "kits/menu/OptionsOpener.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "kits/menu/OptionsScreen.h"

namespace hari::kits {

void OptionsOpener::Open() {
    if (OptionsScreen* screen = OptionsScreen::find(world()))
        screen->Open();
    else
        log::error("OptionsOpener on '{}': the scene holds no options screen", gameObject().name);
}

} // namespace hari::kits
