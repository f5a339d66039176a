#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::progress {

/// Shows the object of the stored day's weekday and hides the other six; a day before the
/// first week leaves all seven as authored. The scene must set all seven.
class SetActiveTanggal final : public Component {
public:
    /// Shown on Mondays.
    Ref<GameObject> senin;
    /// Shown on Tuesdays.
    Ref<GameObject> selasa;
    /// Shown on Wednesdays.
    Ref<GameObject> rabu;
    /// Shown on Thursdays.
    Ref<GameObject> kamis;
    /// Shown on Fridays.
    Ref<GameObject> jumat;
    /// Shown on Saturdays.
    Ref<GameObject> sabtu;
    /// Shown on Sundays.
    Ref<GameObject> minggu;
    /// Key of the day counter.
    std::string prefs = "Day";

    /// Switches the seven objects from the stored day.
    void onStart() override;

    static void describe(TypeBuilder<SetActiveTanggal>& t) {
        t.field("senin", &SetActiveTanggal::senin)
            .field("selasa", &SetActiveTanggal::selasa)
            .field("rabu", &SetActiveTanggal::rabu)
            .field("kamis", &SetActiveTanggal::kamis)
            .field("jumat", &SetActiveTanggal::jumat)
            .field("sabtu", &SetActiveTanggal::sabtu)
            .field("minggu", &SetActiveTanggal::minggu)
            .field("prefs", &SetActiveTanggal::prefs);
    }
};

} // namespace hari::progress
