#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Light.h"

namespace hari::atmosphere {

/// Makes the light on its own object flicker between its own colour and `distortColor`,
/// changing every 0.5 × `blinkFrequency` to `blinkFrequency` seconds.
class HE_H_distortedLight final : public Component {
public:
    /// The flicker colour.
    math::Color distortColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// The light's own colour, taken when the component starts.
    math::Color baseColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Longest interval between two colour changes, in seconds.
    float blinkFrequency = 1.0f;
    /// Seconds since the last change, less the random head start it was given.
    float blinkIterator = 0.0f;
    /// The light that flickers, taken from the own object when the component starts.
    Ref<Light> myLight;

    /// Takes the own object's light and its colour.
    void onStart() override;
    /// Swaps the colour once the interval has passed.
    void onUpdate() override;

    static void describe(TypeBuilder<HE_H_distortedLight>& t) {
        t.field("distortColor", &HE_H_distortedLight::distortColor)
            .field("baseColor", &HE_H_distortedLight::baseColor)
            .field("blinkFrequency", &HE_H_distortedLight::blinkFrequency)
            .field("blinkIterator", &HE_H_distortedLight::blinkIterator)
            .field("myLight", &HE_H_distortedLight::myLight);
    }
};

} // namespace hari::atmosphere
