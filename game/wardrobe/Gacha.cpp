#include "game/wardrobe/Gacha.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "game/wardrobe/UnlockedItem.h"

#include <array>
#include <span>
#include <string_view>

namespace hari::wardrobe {
namespace {

/// A row of a draw table: draws up to and including `last` show the field `field`.
struct Row {
    int last;
    const char* field;
    Ref<GameObject> Gacha::*object;
};

constexpr std::array<Row, 16> watchedTable{{
    {4, "Swimsuit", &Gacha::Swimsuit},
    {9, "Bikini", &Gacha::Bikini},
    {14, "Maid", &Gacha::Maid},
    {19, "Dress", &Gacha::Dress},
    {27, "Jacket", &Gacha::Jacket},
    {33, "Glass", &Gacha::Glass},
    {41, "Stocking", &Gacha::Stocking},
    {46, "Tanktop", &Gacha::Tanktop},
    {49, "Towel", &Gacha::Towel},
    {56, "Hair", &Gacha::Hair},
    {60, "Sweater", &Gacha::Sweater},
    {67, "Hair2", &Gacha::Hair2},
    {70, "Ninja", &Gacha::Ninja},
    {78, "Sport", &Gacha::Sport},
    {80, "Underwear", &Gacha::Underwear},
    {99, "Exp", &Gacha::Exp},
}};

// Weighted towards experience: a skipped video still pays, mostly in the cheap outcome.
constexpr std::array<Row, 8> skippedTable{{
    {4, "Swimsuit", &Gacha::Swimsuit},
    {9, "Bikini", &Gacha::Bikini},
    {14, "Maid", &Gacha::Maid},
    {19, "Dress", &Gacha::Dress},
    {25, "Jacket", &Gacha::Jacket},
    {30, "Glass", &Gacha::Glass},
    {35, "Hair", &Gacha::Hair},
    {99, "Exp", &Gacha::Exp},
}};

const Row& rowFor(std::span<const Row> table, int r) {
    for (const Row& row : table)
        if (r <= row.last)
            return row;
    return table.back();
}

} // namespace

void Gacha::Reward() {
    world().ads().showRewardedVideo([self = Ref<Gacha>(this)](bool completed) {
        // The video may end after its scene has gone.
        if (self)
            self->CompleteMethod(completed);
    });
}

void Gacha::CompleteMethod(bool completed) {
    if (completed)
        log::info("Give reward");
    else
        log::info("Ad skipped -> no reward for you");
    const int r = world().random.range(0, 100);
    const Outcome outcome = outcomeFor(completed, r);
    if (!outcome.object) {
        log::error("Gacha on '{}': {} is not set", gameObject().name, outcome.field);
        return;
    }
    outcome.object->setActive(true);
    startRoutine(hideLater(outcome.object));
    // A prize that is an item stays the player's: the wardrobe offers it from then on.
    if (std::string_view(outcome.field) != "Exp")
        world().prefs().setInt(unlockedKey(outcome.field), 1);
    if (result) {
        result->text = completed ? "Video watched: your prize" : "Video skipped: a smaller draw";
        result->gameObject().setActive(true);
        startRoutine(hideLater(&result->gameObject()));
    }
}

Gacha::Outcome Gacha::outcomeFor(bool completed, int r) const {
    const Row& row = completed ? rowFor(watchedTable, r) : rowFor(skippedTable, r);
    return {row.field, this->*row.object};
}

// One sequence serves every outcome, `Exp` included: each hides, after `waktu` seconds,
// exactly the object its draw showed.
Routine Gacha::hideLater(Ref<GameObject> object) {
    co_await seconds(static_cast<float>(waktu));
    if (object)
        object->setActive(false);
}

} // namespace hari::wardrobe
