#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

#include <string>

namespace hari::flow {

/// Fades its scene in from the fade image when the scene starts, and on EndScene fades to
/// black and then loads another scene directly.
class ScreenFader final : public Component {
public:
    /// The full-screen image whose colour is faded.
    Ref<Image> FadeImage;
    /// Seconds of game time one fade takes.
    float fadeSpeed = 1.5f;
    /// False until the opening fade has finished.
    bool sceneStarted = false;
    /// Scene loaded when the closing fade ends.
    std::string loadLevelName;

    /// Fades towards transparent black.
    void onStart() override;
    /// Shows the image and fades to opaque black, then loads `sceneName`.
    void EndScene(std::string sceneName);

    static void describe(TypeBuilder<ScreenFader>& t) {
        t.field("FadeImage", &ScreenFader::FadeImage)
            .field("fadeSpeed", &ScreenFader::fadeSpeed)
            .field("sceneStarted", &ScreenFader::sceneStarted)
            .field("loadLevelName", &ScreenFader::loadLevelName)
            .operation("EndScene", &ScreenFader::EndScene);
    }

private:
    Routine Fade(math::Color targetColor);
};

} // namespace hari::flow
