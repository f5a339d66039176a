#include "game/flow/ScreenFader.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace hari::flow {

void ScreenFader::onStart() { startRoutine(Fade({0.0f, 0.0f, 0.0f, 0.0f})); }

void ScreenFader::EndScene(std::string sceneName) {
    if (!FadeImage) {
        log::error("ScreenFader: FadeImage is not set");
        return;
    }
    FadeImage->gameObject().setActive(true);
    loadLevelName = std::move(sceneName);
    startRoutine(Fade({0.0f, 0.0f, 0.0f, 1.0f}));
}

// The colour is set before each wait, so the last one shown is that of the last t below 1; a
// fade lasts fadeSpeed seconds of game time whatever the frame rate.
Routine ScreenFader::Fade(math::Color targetColor) {
    if (!FadeImage) {
        log::error("ScreenFader: FadeImage is not set");
        co_return;
    }
    const math::Color start = FadeImage->color;
    float t = 0.0f;
    do {
        if (Image* image = FadeImage.get())
            image->color = start + (targetColor - start) * std::clamp(t, 0.0f, 1.0f);
        co_await nextFrame();
        t += fadeSpeed > 0.0f ? world().time.deltaTime / fadeSpeed : 1.0f;
    } while (t < 1.0f);
    if (sceneStarted) {
        world().scenes().loadScene(loadLevelName);
    } else {
        if (FadeImage)
            FadeImage->gameObject().setActive(false);
        sceneStarted = true;
    }
}

} // namespace hari::flow
