#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::progress {

/// Writes `setTo` to an integer key when it starts; the scene picks the key.
class SetPref final : public Component {
public:
    /// Key written.
    std::string prefs = "Dress";
    /// Value written.
    int setTo = 1;

    /// Writes the value.
    void onStart() override;

    static void describe(TypeBuilder<SetPref>& t) { t.field("prefs", &SetPref::prefs).field("setTo", &SetPref::setTo); }
};

} // namespace hari::progress
