/*
 * Stands between a button and a list of bound calls: Ask either shows the question or passes
 * straight to GoAhead, which hides it and makes the calls in list order.
 */
#include "kits/menu/SavedGameQuestion.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace hari::kits {

void SavedGameQuestion::onStart() { Cancel(); }

// With no question set there is nothing to show, so the calls are made even when a game is saved.
void SavedGameQuestion::Ask() {
    // An empty name is no saved game, as the main menu's Continue reads it.
    if (question && !world().prefs().getString(savedKey).empty())
        question->setActive(true);
    else
        GoAhead();
}

void SavedGameQuestion::GoAhead() {
    Cancel();
    for (std::size_t i = 0; i < onGoAhead.size(); ++i) {
        const ButtonBinding& binding = onGoAhead[i];
        GameObject* target = binding.target.get();
        Component* component = target && binding.type ? target->getComponent(*binding.type) : nullptr;
        // A broken binding is logged and skipped; the ones after it still run.
        if (!component) {
            log::error("SavedGameQuestion on '{}': onGoAhead[{}] names an object that is gone", gameObject().id, i);
            continue;
        }
        host().call(*component, binding.operation, binding.argument);
    }
}

void SavedGameQuestion::Cancel() {
    if (question)
        question->setActive(false);
}

} // namespace hari::kits
