#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::progress {

/// Advances the day by one each time it starts, that is once per load of its scene, and on
/// GantiHari.
class ChangeDay final : public Component {
public:
    /// Key of the day counter.
    std::string prefs = "Day";
    /// Kept for scenes that set it; the day always advances by exactly one.
    int waktu = 0;
    /// Kept for scenes that set it; the day always advances by exactly one.
    int tambahwaktu = 1;

    /// Advances the day.
    void onStart() override;
    /// Adds one to the key.
    void GantiHari();

    static void describe(TypeBuilder<ChangeDay>& t) {
        t.field("prefs", &ChangeDay::prefs)
            .field("waktu", &ChangeDay::waktu)
            .field("tambahwaktu", &ChangeDay::tambahwaktu)
            .operation("GantiHari", &ChangeDay::GantiHari);
    }
};

} // namespace hari::progress
