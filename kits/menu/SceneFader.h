#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

#include <memory>
#include <string>

namespace hari {
struct AsyncLoad;
}

namespace hari::kits {

/// The menu kit's scene fader, one per menu scene: clears its black image as the scene starts,
/// and fades into another scene by darkening while that scene loads in the background with
/// its activation held, then letting it replace the current one.
class SceneFader final : public Component {
public:
    /// The full-screen image darkened and cleared; the image on the fader's own object when
    /// unset.
    Ref<Image> fadeImage;
    /// Seconds of game time a fade takes; the faded-into scene comes when it ends.
    float fadeTime = 1.0f;

    /// Clears the image from black and plays "Fader Out".
    void onStart() override;
    /// Fades into `sceneName`: starts its held background load, plays "Fader In", darkens,
    /// and after `fadeTime` lets the scene come.
    void FadeInto(const std::string& sceneName);
    /// Darkens the image to black over `fadeTime`, as a fade into a scene does.
    void Darken();

    static void describe(TypeBuilder<SceneFader>& t) {
        t.field("fadeImage", &SceneFader::fadeImage)
            .field("fadeTime", &SceneFader::fadeTime)
            .operation("FadeInto", &SceneFader::FadeInto)
            .operation("Darken", &SceneFader::Darken)
            .view("fadingInto", [](const SceneFader& f) { return f.fadingInto; });
    }

private:
    Image* image() const;
    void playState(const std::string& state);
    Routine fadeTo(float alpha);
    Routine letSceneCome(std::shared_ptr<AsyncLoad> load);

    std::string fadingInto;
    RoutineHandle fading;
};

} // namespace hari::kits
