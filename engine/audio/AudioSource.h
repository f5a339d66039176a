#pragma once

#include "engine/assets/AssetName.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/TypeBuilder.h"

#include <array>
#include <string_view>
#include <vector>

namespace hari {

template <>
struct EnumNames<Rolloff> {
    static constexpr auto names = std::to_array<std::string_view>({"Logarithmic", "Linear"});
};

/// Plays sounds from its object's position: one main sound (`clip`, looping or not) and any
/// number of one-shots over it. Disabling the source or its object stops them all. A spatial
/// source is heard from where it is (panned, falling off between `minDistance` and
/// `maxDistance` by its `rolloff`); `music` puts it under the music volume setting.
class AudioSource final : public Component {
public:
    AssetName<AssetKind::Sound> clip;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    /// Plays `clip` whenever the source becomes enabled on an active object.
    bool playOnCreate = false;
    bool spatial = true;
    float minDistance = 1.0f;
    float maxDistance = 50.0f;
    Rolloff rolloff = Rolloff::Logarithmic;
    bool music = false;

    void onEnable() override;
    void onDisable() override;
    /// Keeps the sounds playing at the object's position and `volume` as they change.
    void onAfterUpdate() override;

    /// Starts `clip` from the beginning, replacing the main sound (one-shots go on).
    void play();
    /// Stops the main sound and every one-shot.
    void stop();
    /// Plays `sound` once at `volumeScale` × `volume`, over whatever plays.
    void playOneShot(const AssetName<AssetKind::Sound>& sound, float volumeScale = 1.0f);
    /// True while the main sound or a one-shot plays.
    bool isPlaying() const;

    static void describe(TypeBuilder<AudioSource>& t) {
        t.field("clip", &AudioSource::clip)
            .field("loop", &AudioSource::loop)
            .field("volume", &AudioSource::volume)
            .field("pitch", &AudioSource::pitch)
            .field("playOnCreate", &AudioSource::playOnCreate)
            .field("spatial", &AudioSource::spatial)
            .field("minDistance", &AudioSource::minDistance)
            .field("maxDistance", &AudioSource::maxDistance)
            .field("rolloff", &AudioSource::rolloff)
            .field("music", &AudioSource::music)
            .operation("Play", &AudioSource::play)
            .operation("Stop", &AudioSource::stop);
    }

private:
    VoiceId start(const std::string& sound, float volumeScale, bool looping);
    void follow(VoiceId voice, float volumeScale) const;
    bool canPlay() const;

    VoiceId main = 0;
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    std::vector<OneShot> oneShots;
};

} // namespace hari
