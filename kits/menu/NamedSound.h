#pragma once

#include "engine/assets/AssetName.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>
#include <string>

namespace hari::kits {

/// One entry of the named-sound player. Scene files write
/// {"name": "Click", "clip": "Click", "volume": 0.8, "pitchVariance": 0.1}.
struct NamedSound {
    std::string name;
    AssetName<AssetKind::Sound> clip;
    float volume = 1.0f;
    /// Width of the random change of volume, as a share: 0.2 plays from 0.9 to 1.1 times.
    float volumeVariance = 0.0f;
    float pitch = 1.0f;
    /// Width of the random change of pitch, as a share.
    float pitchVariance = 0.0f;
    bool loop = false;
    /// The audio source made for the entry when the player is created.
    Ref<AudioSource> source;
};

} // namespace hari::kits

namespace hari {

/// Reads the entry key by key, so a fault names its member; the source is made at run time.
template <>
struct FieldCodec<kits::NamedSound> {
    static std::string read(const nlohmann::json& v, kits::NamedSound& out, LoadContext& context);
    static nlohmann::json write(const kits::NamedSound& v);
    static void copy(const kits::NamedSound& from, kits::NamedSound& to, const CloneMap& clones);
};

} // namespace hari
