#pragma once

#include "engine/core/FieldCodec.h"

#include <nlohmann/json.hpp>

#include <string>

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
};

} // namespace hari::combat

namespace hari {

/// Reads the record key by key.
template <>
struct FieldCodec<combat::CharacterMotorSliding> {
    static std::string read(const nlohmann::json& v, combat::CharacterMotorSliding& out, LoadContext& context);
    static nlohmann::json write(const combat::CharacterMotorSliding& v);
};

} // namespace hari
