#pragma once

#include "engine/assets/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kits/menu/SceneSpecificLoading.h"

#include <memory>
#include <string>
#include <vector>

namespace hari {
struct AsyncLoad;
}

namespace hari::kits {

/// The loading scene of the menu kit. It takes its target out of "sceneToLoad" (deleting the
/// key), loads it in the background behind a picture and a progress display, and lets it
/// replace the loading scene once the display is done and the "Fader" has darkened.
class LoadingScreenController final : public Component {
public:
    /// Target when "sceneToLoad" is empty or names no scene of the build list.
    std::string fallbackScene = "MainMenu";
    /// Pictures for particular targets; the first entry naming the target wins.
    std::vector<SceneSpecificLoading> sceneSpecificLoading;
    /// Pictures drawn at random for the other targets.
    std::vector<AssetName<AssetKind::Sprite>> generalImages;
    /// Where the picture is shown.
    Ref<Image> loadingImage;
    /// A progress bar (true) or a spinning indicator shown for `spinnerTime` (false).
    bool useProgressBar = true;
    /// The bar's filled image, 0 to 1 for 0 to 100.
    Ref<Image> progressBar;
    /// Shows the bar's value as "42%"; optional.
    Ref<Text> progressText;
    /// Seconds between two steps of the bar, and before the first.
    float barInterval = 0.5f;
    /// Largest step of the bar; each step is a whole number from 0 up to it.
    int barMaxStep = 9;
    /// The spinning indicator; optional.
    Ref<GameObject> spinner;
    /// Seconds the indicator shows.
    float spinnerTime = 6.0f;
    /// Wait for a key press or a tap once the display is done.
    bool waitForInput = false;
    /// Shown while waiting for that press; optional.
    Ref<GameObject> continuePrompt;

    /// Takes the target and starts its load and the display.
    void onStart() override;
    /// Watches for the press that ends the continue prompt.
    void onUpdate() override;
    /// Ends the continue prompt (a tap on the prompt's button calls it).
    void Continue();

    static void describe(TypeBuilder<LoadingScreenController>& t) {
        t.field("fallbackScene", &LoadingScreenController::fallbackScene)
            .field("sceneSpecificLoading", &LoadingScreenController::sceneSpecificLoading)
            .field("generalImages", &LoadingScreenController::generalImages)
            .field("loadingImage", &LoadingScreenController::loadingImage)
            .field("useProgressBar", &LoadingScreenController::useProgressBar)
            .field("progressBar", &LoadingScreenController::progressBar)
            .field("progressText", &LoadingScreenController::progressText)
            .field("barInterval", &LoadingScreenController::barInterval)
            .field("barMaxStep", &LoadingScreenController::barMaxStep)
            .field("spinner", &LoadingScreenController::spinner)
            .field("spinnerTime", &LoadingScreenController::spinnerTime)
            .field("waitForInput", &LoadingScreenController::waitForInput)
            .field("continuePrompt", &LoadingScreenController::continuePrompt)
            .operation("Continue", &LoadingScreenController::Continue)
            .view("target", [](const LoadingScreenController& c) { return c.target; })
            .view("shownProgress", [](const LoadingScreenController& c) { return c.shown; })
            .check("barInterval",
                   [](const LoadingScreenController& c) {
                       return c.barInterval > 0.0f ? std::string() : "must be above 0";
                   })
            .check("barMaxStep", [](const LoadingScreenController& c) {
                return c.barMaxStep > 0 ? std::string() : "must be at least 1";
            });
    }

    /// The scene being loaded.
    const std::string& loadingTarget() const { return target; }
    /// The display's value, 0 to 100.
    int shownProgress() const { return shown; }

private:
    std::string takeTarget();
    void showPicture();
    void begin();
    int loadedPercent() const;
    void show(int percent);
    Routine Display();
    Routine Proceed();

    std::string target;
    std::shared_ptr<AsyncLoad> load;
    int counted = 0;
    int shown = 0;
    bool awaitingPress = false;
    bool proceeding = false;
};

} // namespace hari::kits
