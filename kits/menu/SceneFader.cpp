/*
 * Fades by writing the alpha of one image, frame by frame, from a routine. The handle "fading"
 * holds that routine, and it is stopped before another fade replaces it, since two would fight
 * over the same alpha. FadeInto runs two routines side by side: fadeTo darkens while letSceneCome
 * waits the same fadeTime and then releases the held load.
 */
#include "kits/menu/SceneFader.h"

#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace hari::kits {

Image* SceneFader::image() const {
    if (Image* wired = fadeImage.get())
        return wired;
    return gameObject().getComponent<Image>();
}

void SceneFader::playState(const std::string& state) {
    if (auto* animator = gameObject().getComponent<Animator>())
        animator->play(state);
}

void SceneFader::onStart() {
    playState("Fader Out");
    fading = startRoutine(fadeTo(0.0f));
}

void SceneFader::Darken() {
    fading.stop();
    fading = startRoutine(fadeTo(1.0f));
}

void SceneFader::FadeInto(const std::string& sceneName) {
    std::shared_ptr<AsyncLoad> load = world().scenes().loadSceneAsync(sceneName);
    // Held at once, or the new scene could replace this one before the screen is dark.
    load->allowSceneActivation = false;
    fadingInto = sceneName;
    playState("Fader In");
    Darken();
    startRoutine(letSceneCome(std::move(load)));
}

Routine SceneFader::fadeTo(float alpha) {
    Image* shown = image();
    if (!shown)
        co_return;
    // Starting from the present alpha lets a fade that was cut short turn round without a jump.
    const float from = shown->color.w;
    // With a fadeTime of 2 and frames of 0.5 seconds, t runs 0, 0.25, 0.5, 0.75, and the exact end
    // value is set after the loop. A fadeTime of 0 ends after one frame.
    for (float t = 0.0f; t<1.0f; t += fadeTime> 0.0f ? world().time.deltaTime / fadeTime : 1.0f) {
        // Looked up again each frame, because the image may be gone after a wait.
        if (Image* still = image())
            still->color.w = from + (alpha - from) * t;
        co_await nextFrame();
    }
    if (Image* still = image())
        still->color.w = alpha;
}

Routine SceneFader::letSceneCome(std::shared_ptr<AsyncLoad> load) {
    co_await seconds(fadeTime);
    if (!load->failed) {
        load->allowSceneActivation = true;
        co_return;
    }
    // A refused name leaves the player in this scene, which must not stay dark; a load given
    // up for another change leaves the screen to the scene that comes.
    if (!world().scenes().pendingScene() && !world().scenes().backgroundLoad()) {
        log::warning("Fading into '{}' came to nothing; the scene stays", load->scene);
        fadingInto.clear();
        fading.stop();
        fading = startRoutine(fadeTo(0.0f));
    }
}

} // namespace hari::kits
