/*
 * Start-up keeps the light and its original colour; updates then run a timer that swaps the light
 * between that colour and the distort colour. Without a light, updates do nothing.
 */
#include "game/atmosphere/HE_H_distortedLight.h"

#include "engine/World.h"
#include "engine/core/Log.h"

namespace hari::atmosphere {
namespace {

bool sameColor(const math::Color& a, const math::Color& b) {
    const math::Color d = a - b;
    // Squared distance over all four channels, so colours less than 0.00001 apart count as equal
    // despite rounding.
    return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < 1e-10f;
}

} // namespace

void HE_H_distortedLight::onStart() {
    myLight = gameObject().getComponent<Light>();
    if (!myLight) {
        log::error("HE_H_distortedLight on '{}': the object has no Light", gameObject().name);
        return;
    }
    baseColor = myLight->color;
}

void HE_H_distortedLight::onUpdate() {
    if (!myLight)
        return;
    blinkIterator += world().time.deltaTime;
    if (blinkIterator < blinkFrequency)
        return;
    // The random head start shortens the next interval: with blinkFrequency 1, a start of 0.3
    // leaves 0.7 seconds.
    blinkIterator = world().random.range(0.0f, blinkFrequency * 0.5f);
    myLight->color = sameColor(myLight->color, distortColor) ? baseColor : distortColor;
}

} // namespace hari::atmosphere
