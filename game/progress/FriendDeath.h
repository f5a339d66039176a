#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::progress {

/// Hides the friend once the death flag is 1, and writes the flag on Mati.
class FriendDeath final : public Component {
public:
    /// The friend, hidden when the flag is 1 (optional).
    Ref<GameObject> fren;
    /// Key of the death flag.
    std::string prefs = "VellaniDeath";
    /// Value Mati writes; only 1 hides the friend.
    int setTo = 1;

    /// Hides the friend when the stored flag is 1.
    void onStart() override;
    /// Writes `setTo` to the flag.
    void Mati();

    static void describe(TypeBuilder<FriendDeath>& t) {
        t.field("fren", &FriendDeath::fren)
            .field("prefs", &FriendDeath::prefs)
            .field("setTo", &FriendDeath::setTo)
            .operation("Mati", &FriendDeath::Mati);
    }
};

} // namespace hari::progress
