#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace hari::progression {

/// Takes a fixed amount off the money counter when it starts and on request; the balance may
/// go below zero.
class BuySomething final : public Component {
public:
    /// The counter's key.
    std::string prefs = "Money";
    /// The amount taken off.
    int addexp = 1;

    void onStart() override;
    /// Takes `addexp` off the counter.
    void AddExp();

    static void describe(TypeBuilder<BuySomething>& t) {
        t.field("prefs", &BuySomething::prefs)
            .field("addexp", &BuySomething::addexp)
            .operation("AddExp", &BuySomething::AddExp);
    }
};

} // namespace hari::progression
