#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/flow/GameController.h"

#include <string>

namespace hari::flow {

/// Pays money and experience for a defeated opponent, and can take the opponent away after a
/// while.
class Orangmati final : public Component {
public:
    /// Gains the experience; the game controller in charge when unset.
    Ref<GameController> playerExpManager;
    /// Switch the own object off `delayTime` seconds after paying.
    bool activateObject = false;
    /// The money key.
    std::string prefs = "Money";
    float delayTime = 5.0f;
    /// Paid as money and as experience.
    int exp = 10;

    /// Pays the reward.
    void Mokad();

    static void describe(TypeBuilder<Orangmati>& t) {
        t.field("playerExpManager", &Orangmati::playerExpManager)
            .field("activateObject", &Orangmati::activateObject)
            .field("prefs", &Orangmati::prefs)
            .field("delayTime", &Orangmati::delayTime)
            .field("exp", &Orangmati::exp)
            .operation("Mokad", &Orangmati::Mokad);
    }

private:
    Routine ilangdeh();
};

} // namespace hari::flow
