#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "kits/menu/NamedSound.h"

#include <string>
#include <vector>

namespace hari::kits {

/// The menu kit's named-sound player: one instance for the whole game, surviving scene
/// loads. Plays an entry by name with a little random change of volume and pitch.
class SoundPlayer final : public Component {
public:
    /// The entries, by name.
    std::vector<NamedSound> sounds;

    /// Keeps the first player of the game and removes any later one with its object; makes
    /// an audio source for each entry.
    void onCreate() override;
    /// Plays the entry `name`; an unknown name logs an error and plays nothing.
    void Play(std::string name);

    /// The game's player, or null when no scene has made one.
    static SoundPlayer* instance(World& world);

    static void describe(TypeBuilder<SoundPlayer>& t) {
        t.field("sounds", &SoundPlayer::sounds).operation("Play", &SoundPlayer::Play);
    }

private:
    bool duplicate = false;
};

} // namespace hari::kits
