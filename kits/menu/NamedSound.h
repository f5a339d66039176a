#pragma once

#include "engine/assets/AssetName.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/RecordBuilder.h"
#include "engine/core/Ref.h"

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

    static void describe(RecordBuilder<NamedSound>& t) {
        auto notNegative = [](float share) { return share >= 0.0f ? "" : "must be 0 or more"; };
        t.required("name", &NamedSound::name)
            .field("clip", &NamedSound::clip)
            .field("volume", &NamedSound::volume)
            .field("volumeVariance", &NamedSound::volumeVariance)
            .field("pitch", &NamedSound::pitch)
            .field("pitchVariance", &NamedSound::pitchVariance)
            .field("loop", &NamedSound::loop)
            .runTimeOnly(&NamedSound::source)
            .check("volumeVariance", [=](const NamedSound& s) { return notNegative(s.volumeVariance); })
            .check("pitchVariance", [=](const NamedSound& s) { return notNegative(s.pitchVariance); });
    }
};

} // namespace hari::kits
