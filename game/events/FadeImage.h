#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace hari::events {

/// Fades the screen image of its object from one colour to another over `lerpSpeed` seconds
/// of game time, and stops by itself once the end colour is reached.
class FadeImage final : public Component {
public:
    /// The fade is running.
    bool fading = false;
    /// Colour at the start of the fade.
    math::Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Colour at the end of the fade.
    math::Color endColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Seconds the whole fade takes.
    float lerpSpeed = 1.0f;

    /// One frame of the fade while `fading`.
    void onUpdate() override;
    /// Restarts the fade fraction and shows `c` at once.
    void SetFirstColor(math::Color c);

    static void describe(TypeBuilder<FadeImage>& t) {
        t.field("fading", &FadeImage::fading)
            .field("startColor", &FadeImage::startColor)
            .field("endColor", &FadeImage::endColor)
            .field("lerpSpeed", &FadeImage::lerpSpeed)
            .view("t", [](const FadeImage& f) { return f.t; });
    }

private:
    /// Fraction of the fade done, 0..1 (may pass 1 on the last step).
    float t = 0.0f;
};

} // namespace hari::events
