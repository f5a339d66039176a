#include "kits/controller/MessageLine.h"

#include "engine/core/Log.h"

namespace hari::kits {

void MessageLine::onCreate() {
    if (!text)
        text = gameObject().getComponent<Text>();
    if (text)
        text->text.clear();
}

void MessageLine::Show(std::string message) {
    if (!text) {
        log::error("MessageLine on '{}': text is not set", gameObject().name);
        return;
    }
    text->text = std::move(message);
    clearing.stop();
    clearing = startRoutine(clearLater());
}

Routine MessageLine::clearLater() {
    // Real time, so a notice shown while the game is paused still goes away.
    co_await realSeconds(holdSeconds);
    if (text)
        text->text.clear();
}

} // namespace hari::kits
