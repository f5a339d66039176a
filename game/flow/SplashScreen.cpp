/*
 * Schedules SplashScreenDone by name at start; when the delay ends, that method hands the next
 * scene to the fader.
 */
#include "game/flow/SplashScreen.h"

#include "engine/core/Log.h"

namespace hari::flow {

void SplashScreen::onStart() { invoke("SplashScreenDone", splashScreenTime); }

void SplashScreen::SplashScreenDone() {
    if (!screenFader) {
        log::error("SplashScreen: screenFader is not set");
        return;
    }
    screenFader->EndScene(levelToLoad);
}

} // namespace hari::flow
