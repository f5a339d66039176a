#pragma once

#include "engine/audio/Sound.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hari {

class AssetLibrary;

/// The declared sounds of assets/sounds.json, decoded on first use and kept. A sound is a WAV
/// or Ogg Vorbis file in assets/sounds/ (`{"file": "door.ogg"}`), decoded whole; an Ogg file
/// streamed as it plays (`{"file": "theme.ogg", "stream": true}`: music and long ambience,
/// checked here and read in blocks by the mixer); or a generated sine tone
/// (`{"tone": {"frequency": 440, "seconds": 0.2, "volume": 0.5}}`).
class SoundBank {
public:
    explicit SoundBank(const AssetLibrary& assets);

    /// The decoded sound named `name`, or null when it is not declared or cannot be decoded
    /// (logged once per name, with the file and the entry).
    const Sound* find(std::string_view name);
    /// Decodes every declared sound; false when any fails.
    bool checkAll();

private:
    std::optional<Sound> decode(const nlohmann::json& definition, std::string& error) const;

    const AssetLibrary& assets;
    std::map<std::string, std::optional<Sound>, std::less<>> cache;
};

} // namespace hari
