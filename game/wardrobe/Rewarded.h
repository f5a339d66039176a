#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace hari::wardrobe {

/// A single reward for a rewarded video: `Dress` when it was watched to the end, `Exp`
/// otherwise. The reward stays shown.
class Rewarded final : public Component {
public:
    /// Shown when the video was not watched to the end (required).
    Ref<GameObject> Exp;
    /// Shown when it was (required).
    Ref<GameObject> Dress;

    /// Asks the advertising package for a rewarded video.
    void Reward();
    /// Logs the outcome and shows its object.
    void CompleteMethod(bool completed);

    static void describe(TypeBuilder<Rewarded>& t) {
        t.field("Exp", &Rewarded::Exp)
            .field("Dress", &Rewarded::Dress)
            .operation("Reward", &Rewarded::Reward)
            .operation("CompleteMethod", &Rewarded::CompleteMethod);
    }
};

} // namespace hari::wardrobe
