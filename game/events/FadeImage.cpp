/*
 * Writes the colour for the current fraction and only then advances it, so the first frame shows
 * the start colour even for a fade of no length. The fraction stays where it ended, so
 * `SetFirstColor` has to come before a repeated fade; otherwise the image jumps straight to the
 * end colour.
 */
#include "game/events/FadeImage.h"

#include "engine/World.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace hari::events {

namespace {

// Compared with a squared distance over all four channels, so it stands for a gap of 0.00001.
constexpr float reachedColor = 1e-10f;

Image* imageOf(GameObject& object) {
    Image* image = object.getComponent<Image>();
    if (!image)
        log::error("FadeImage on '{}' has no Image to fade", object.name);
    return image;
}

} // namespace

void FadeImage::onUpdate() {
    if (!fading)
        return;
    Image* image = imageOf(gameObject());
    if (!image) {
        fading = false;
        return;
    }
    image->color = glm::mix(startColor, endColor, std::clamp(t, 0.0f, 1.0f));
    // A fade of no length finishes at once rather than dividing by zero.
    if (t < 1.0f)
        t += lerpSpeed > 0.0f ? world().time.deltaTime / lerpSpeed : 1.0f;
    const math::Color gap = image->color - endColor;
    if (glm::dot(gap, gap) < reachedColor)
        fading = false;
}

void FadeImage::SetFirstColor(math::Color c) {
    t = 0.0f;
    if (Image* image = imageOf(gameObject()))
        image->color = c;
}

} // namespace hari::events
