#pragma once

#include "engine/core/RecordBuilder.h"

namespace hari::combat {

/// How a character motor slides down ground too steep to stand on. Scene files write it as a
/// nested object: {"slidingSpeed": 15, "speedControl": 0.4}.
struct CharacterMotorSliding {
    /// Only what IsSliding() reports: the slide itself happens either way.
    bool enabled = false;
    /// Units per second down the slope.
    float slidingSpeed = 15.0f;
    /// Weight of the input across the slide.
    float sidewaysControl = 1.0f;
    /// Weight of the input along the slide.
    float speedControl = 0.4f;

    static void describe(RecordBuilder<CharacterMotorSliding>& t) {
        t.field("enabled", &CharacterMotorSliding::enabled)
            .field("slidingSpeed", &CharacterMotorSliding::slidingSpeed)
            .field("sidewaysControl", &CharacterMotorSliding::sidewaysControl)
            .field("speedControl", &CharacterMotorSliding::speedControl);
    }
};

} // namespace hari::combat
