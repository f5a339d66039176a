#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/ScreenFader.h"

#include <string>

namespace hari::flow {

/// Holds the splash for `splashScreenTime` seconds, then lets the fader end it into
/// `levelToLoad`.
class SplashScreen final : public Component {
public:
    /// The fader that ends the splash.
    Ref<ScreenFader> screenFader;
    /// Scene after the splash.
    std::string levelToLoad;
    /// Seconds of game time the splash stays.
    float splashScreenTime = 2.0f;

    /// Schedules SplashScreenDone.
    void onStart() override;
    /// Fades out into `levelToLoad`.
    void SplashScreenDone();

    static void describe(TypeBuilder<SplashScreen>& t) {
        t.field("screenFader", &SplashScreen::screenFader)
            .field("levelToLoad", &SplashScreen::levelToLoad)
            .field("splashScreenTime", &SplashScreen::splashScreenTime)
            .operation("SplashScreenDone", &SplashScreen::SplashScreenDone);
    }
};

} // namespace hari::flow
