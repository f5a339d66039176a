#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/events/Goal.h"

#include <vector>

namespace hari::events {

/// The scene's list of goals, most urgent first: the first one whose conditions hold (event
/// flags, progress keys, objects still there) is the one the HUD's `SetTujuan` shows.
class Tujuan final : public Component {
public:
    /// The goals in the order they are tried.
    std::vector<Goal> goals;

    /// The goal to show now, or null when none holds.
    const Goal* current() const;
    /// Whether `goal`'s conditions hold now.
    bool holds(const Goal& goal) const;

    static void describe(TypeBuilder<Tujuan>& t) {
        t.field("goals", &Tujuan::goals).view("current", [](const Tujuan& c) {
            const Goal* goal = c.current();
            return goal ? goal->text : std::string();
        });
    }
};

} // namespace hari::events
