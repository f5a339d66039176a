#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace hari::wardrobe {

/// The reward draw for watching an advertisement: Reward plays a rewarded video, and when it
/// ends, watched or not, one outcome is drawn from the table for that case, shown, and hidden
/// again `waktu` seconds of game time later.
class Gacha final : public Component {
public:
    /// Seconds of game time an outcome stays shown.
    int waktu = 2;
    /// The outcomes (required); `Casual` is shown by no row of either table.
    Ref<GameObject> Exp, Dress, Swimsuit, Sport, Bikini, Maid, Casual, Tanktop, Towel, Sweater, Ninja, Underwear,
        Jacket, Glass, Stocking, Hair, Hair2;
    /// Says beside the outcome how the video ended, for as long as the outcome shows, so a
    /// skipped video's smaller draw is not taken for the full prize (optional).
    Ref<Text> result;

    /// Asks the advertising package for a rewarded video; the draw follows its end.
    void Reward();
    /// Draws, shows and later hides one outcome of the watched or the not-watched table.
    void CompleteMethod(bool completed);

    static void describe(TypeBuilder<Gacha>& t);

private:
    /// The outcome of draw `r` (0 to 99) and the name of its field.
    struct Outcome {
        const char* field;
        Ref<GameObject> object;
    };
    Outcome outcomeFor(bool completed, int r) const;
    Routine hideLater(Ref<GameObject> object);
};

inline void Gacha::describe(TypeBuilder<Gacha>& t) {
    t.field("waktu", &Gacha::waktu)
        .field("Exp", &Gacha::Exp)
        .field("Dress", &Gacha::Dress)
        .field("Swimsuit", &Gacha::Swimsuit)
        .field("Sport", &Gacha::Sport)
        .field("Bikini", &Gacha::Bikini)
        .field("Maid", &Gacha::Maid)
        .field("Casual", &Gacha::Casual)
        .field("Tanktop", &Gacha::Tanktop)
        .field("Towel", &Gacha::Towel)
        .field("Sweater", &Gacha::Sweater)
        .field("Ninja", &Gacha::Ninja)
        .field("Underwear", &Gacha::Underwear)
        .field("Jacket", &Gacha::Jacket)
        .field("Glass", &Gacha::Glass)
        .field("Stocking", &Gacha::Stocking)
        .field("Hair", &Gacha::Hair)
        .field("Hair2", &Gacha::Hair2)
        .field("result", &Gacha::result)
        .operation("Reward", &Gacha::Reward)
        .operation("CompleteMethod", &Gacha::CompleteMethod);
}

} // namespace hari::wardrobe
