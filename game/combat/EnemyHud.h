#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/combat/AiEnemy.h"

#include <string>

namespace hari::combat {

/// What the screen shows of a fight with one enemy: its health panel while it fights, and on
/// its defeat a banner with what the win brought, measured rather than assumed: the Bravery,
/// experience and money gained since the enemy was last seen alive.
class EnemyHud final : public Component {
public:
    /// The enemy (required).
    Ref<AiEnemy> enemy;
    /// Shown while the enemy fights: its name and health bar (a HealthBar pointed at the
    /// enemy fills it); optional.
    Ref<GameObject> panel;
    /// The banner that announces the win, shown for `bannerSeconds` (required).
    Ref<GameObject> banner;
    /// Where the banner's words go; the banner's own text when unset.
    Ref<Text> bannerText;
    /// How the banner names the enemy.
    std::string enemyName = "Enemy";
    /// Seconds of real time the banner stays, so a paused game does not hold it.
    float bannerSeconds = 3.0f;

    /// Hides the panel and the banner until they have something to show.
    void onStart() override;
    /// After the frame's damage: the panel follows the fight, a defeat brings the banner.
    void onAfterUpdate() override;

    /// The banner's text for gains of `bravery`, `exp` and `money`, listing those that are not 0.
    static std::string defeatLine(const std::string& name, int bravery, int exp, int money);

    static void describe(TypeBuilder<EnemyHud>& t) {
        t.field("enemy", &EnemyHud::enemy)
            .field("panel", &EnemyHud::panel)
            .field("banner", &EnemyHud::banner)
            .field("bannerText", &EnemyHud::bannerText)
            .field("enemyName", &EnemyHud::enemyName)
            .field("bannerSeconds", &EnemyHud::bannerSeconds)
            .check("bannerSeconds", [](const EnemyHud& h) { return h.bannerSeconds > 0.0f ? "" : "must be above 0"; });
    }

private:
    /// What the player holds of each reward, to measure the win against.
    struct Gains {
        int bravery = 0;
        double exp = 0.0;
        int money = 0;
    };

    Gains holdings();
    bool fighting(const AiEnemy& foe) const;
    void showPanel(bool shown);
    /// Shows the banner and keeps its text up to date while the rewards arrive.
    Routine announce();

    Gains before;
    bool seenAlive = false;
    /// The enemy is gone: defeated (and announced) or taken away.
    bool over = false;
};

} // namespace hari::combat
