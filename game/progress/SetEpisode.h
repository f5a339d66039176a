#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::progress {

/// Shows the episode object of the stored day: `dayN` on the day `hariN`, and `day0` again
/// on every day after `hari4`. Each object is optional.
class SetEpisode final : public Component {
public:
    /// Day of `day0`.
    int hari0 = 0;
    /// Shown on `hari0` and after `hari4`.
    Ref<GameObject> day0;
    /// Day of `day1`.
    int hari1 = 1;
    /// Shown on `hari1`.
    Ref<GameObject> day1;
    /// Day of `day2`.
    int hari2 = 2;
    /// Shown on `hari2`.
    Ref<GameObject> day2;
    /// Day of `day3`.
    int hari3 = 3;
    /// Shown on `hari3`.
    Ref<GameObject> day3;
    /// Day of `day4`, and the last day before `day0` comes back.
    int hari4 = 4;
    /// Shown on `hari4`.
    Ref<GameObject> day4;
    /// Key of the day counter.
    std::string prefs = "Day";

    /// Shows the matching object and hides the other four; no match leaves all as authored.
    void onStart() override;

    static void describe(TypeBuilder<SetEpisode>& t) {
        t.field("hari0", &SetEpisode::hari0)
            .field("day0", &SetEpisode::day0)
            .field("hari1", &SetEpisode::hari1)
            .field("day1", &SetEpisode::day1)
            .field("hari2", &SetEpisode::hari2)
            .field("day2", &SetEpisode::day2)
            .field("hari3", &SetEpisode::hari3)
            .field("day3", &SetEpisode::day3)
            .field("hari4", &SetEpisode::hari4)
            .field("day4", &SetEpisode::day4)
            .field("prefs", &SetEpisode::prefs);
    }

private:
    /// Index of the object to show for `value`, or -1 for none.
    int episodeOf(int value) const;
};

} // namespace hari::progress
