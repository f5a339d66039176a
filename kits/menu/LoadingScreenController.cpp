/*
 * Runs a loading scene around one background load. onStart picks the target and picture, begin
 * starts the load with activation held back, Display advances the bar or waits out the spinner,
 * and Proceed darkens the screen and releases the activation. A failed load leads from Display
 * back to begin with the fallback scene. With waitForInput, the sequence rests after Display until
 * Continue is called.
 */
#include "kits/menu/LoadingScreenController.h"

#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kits/menu/SceneFader.h"
#include "kits/menu/SceneNames.h"

#include <algorithm>

namespace hari::kits {

namespace {

constexpr const char* targetKey = "sceneToLoad";
constexpr float fadeSeconds = 1.0f;

} // namespace

void LoadingScreenController::onStart() {
    target = takeTarget();
    showPicture();
    begin();
}

std::string LoadingScreenController::takeTarget() {
    PreferenceStore& prefs = world().prefs();
    std::string name = prefs.getString(targetKey);
    // Deleted before the name is checked, so an unusable value is consumed too and cannot affect
    // the next visit.
    prefs.deleteKey(targetKey);
    if (name.empty() || !isBuildScene(world(), targetKey, name))
        return fallbackScene;
    return name;
}

void LoadingScreenController::showPicture() {
    Image* picture = loadingImage.get();
    if (!picture)
        return;
    auto specific = std::find_if(sceneSpecificLoading.begin(), sceneSpecificLoading.end(),
                                 [&](const SceneSpecificLoading& s) { return s.sceneName == target; });
    if (specific != sceneSpecificLoading.end())
        picture->sprite = specific->loadingImage;
    else if (!generalImages.empty())
        picture->sprite =
            generalImages[static_cast<std::size_t>(world().random.range(0, static_cast<int>(generalImages.size())))];
}

void LoadingScreenController::begin() {
    load = world().scenes().loadSceneAsync(target);
    // Without this the new scene could replace this one while the display is still running;
    // Proceed sets it to true.
    load->allowSceneActivation = false;
    if (spinner)
        spinner->setActive(!useProgressBar);
    if (continuePrompt)
        continuePrompt->setActive(false);
    show(0);
    startRoutine(Display());
}

// The bar can run no further ahead than the load itself: 90% of the load is the built scene,
// which is all there is before activation.
int LoadingScreenController::loadedPercent() const {
    // A progress of 0.45 gives 50. Readiness is asked first, so a finished load reads 100 whatever
    // the division and truncation would yield.
    return load->isReady() ? 100 : static_cast<int>(load->progress / 0.9f * 100.0f);
}

void LoadingScreenController::show(int percent) {
    shown = percent;
    if (Image* bar = progressBar.get())
        bar->setFillAmount(static_cast<float>(percent) / 100.0f);
    if (Text* text = progressText.get())
        text->text = std::to_string(percent) + "%";
}

Routine LoadingScreenController::Display() {
    if (useProgressBar) {
        while (shown < 100 && !load->failed) {
            co_await seconds(barInterval);
            // The upper bound of range is exclusive, hence the + 1. At the default largest step of
            // 9, the count needs at least 12 steps to reach 100, or 6 seconds at the default
            // interval.
            counted = std::min(100, counted + world().random.range(0, barMaxStep + 1));
            // The slower of the two wins: a count of 60 with the load at 35 shows 35, and the bar
            // jumps ahead once the load catches up.
            show(std::min(counted, loadedPercent()));
        }
    } else {
        co_await seconds(spinnerTime);
        while (!load->isReady() && !load->failed)
            co_await nextFrame();
        if (spinner)
            spinner->setActive(false);
    }
    if (load->failed) {
        // The fallback is the last resort; starting it again after its own failure could repeat
        // without end.
        if (target == fallbackScene) {
            log::error("The loading scene cannot load '{}' either; it stays", target);
            co_return;
        }
        log::error("The loading scene could not load '{}'; it goes to '{}' instead", target, fallbackScene);
        target = fallbackScene;
        // begin resets only the shown value, so the count must be cleared here or the second bar
        // would resume from the old one. begin also starts a new Display, which is why this one
        // ends right after.
        counted = 0;
        begin();
        co_return;
    }
    if (waitForInput) {
        if (continuePrompt)
            continuePrompt->setActive(true);
        awaitingPress = true;
        co_return;
    }
    startRoutine(Proceed());
}

void LoadingScreenController::onUpdate() {
    if (!awaitingPress)
        return;
    const Input& input = world().input;
    const auto down = [&](const char* button) { return input.isButton(button) && input.getButtonDown(button); };
    if (down("Submit") || down("Fire1") || down("Jump"))
        Continue();
}

void LoadingScreenController::Continue() {
    // Continue can be called from outside at any time; a press that nobody waits for, or a second
    // one, must not start another Proceed.
    if (!awaitingPress || proceeding)
        return;
    awaitingPress = false;
    startRoutine(Proceed());
}

Routine LoadingScreenController::Proceed() {
    proceeding = true;
    if (GameObject* fader = world().find("Fader")) {
        if (auto* animator = fader->getComponent<Animator>())
            animator->play("Fader In");
        if (auto* sceneFader = fader->getComponent<SceneFader>())
            sceneFader->Darken();
    } else {
        log::warning("The loading scene has no object named \"Fader\" to darken");
    }
    // The wait is fixed: neither the animation nor the fader is asked whether it has finished, and
    // it also runs when there is no fader.
    co_await seconds(fadeSeconds);
    load->allowSceneActivation = true;
}

} // namespace hari::kits
